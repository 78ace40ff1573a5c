// orvane-icons: renders the window's icon into the PNG sizes of the desktop's icon theme.
//   orvane-icons ICON.svg OUTDIR     writes OUTDIR/NxN/apps/orvane.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fputs("usage: orvane-icons ICON.svg OUTDIR\n", stderr);
    return 2;
  }
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "orvane-icons: cannot read %s\n", argv[1]);
    return 2;
  }
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    // A new QImage holds undefined pixels, so it is filled before the painter draws on it.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    // The painter has to let go of the image before it is saved and goes out of scope.
    painter.end();
    // The one size fills both %2 marks: with OUTDIR "out" and size 16 the directory is
    // out/16x16/apps, made with its missing parents.
    const QString dir =
        QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    if (!QDir().mkpath(dir) || !image.save(dir + QStringLiteral("/orvane.png"))) {
      std::fprintf(stderr, "orvane-icons: cannot write into %s\n", argv[2]);
      return 2;
    }
  }
  return 0;
}
