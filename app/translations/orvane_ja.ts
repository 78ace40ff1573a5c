<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Orvane::CheckTab</name>
    <message>
        <location filename="../CheckTab.cpp" line="64"/>
        <source>… and %1 more</source>
        <translation>… ほか %1 件</translation>
    </message>
</context>
<context>
    <name>Orvane::CodeTab</name>
    <message>
        <location filename="../CodeTab.cpp" line="1"/>
        <source>Recursive descent</source>
        <translation>再帰下降型</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="1"/>
        <source>Table-driven</source>
        <translation>表駆動型</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="1"/>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="1"/>
        <source>Save…</source>
        <translation>保存…</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="1"/>
        <source>The language of the parser</source>
        <translation>構文解析器の言語</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="1"/>
        <source>A function per nonterminal, or the table and the driver&apos;s loop</source>
        <translation>非終端記号ごとの関数か、表と駆動部のループか</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="1"/>
        <source>The source is %1 MB, more than this view shows: copy it or save it.</source>
        <translation>ソースは %1 MB あり、ここには表示しきれません。コピーするか保存してください。</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="1"/>
        <source>Save Parser</source>
        <translation>構文解析器の保存</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="1"/>
        <source>Cannot save %1: %2</source>
        <translation>%1 を保存できません: %2</translation>
    </message>
</context>
<context>
    <name>Orvane::ExercisePanel</name>
    <message>
        <location filename="../ExercisePanel.cpp" line="370"/>
        <source>%1 is not UTF-8 but looks like Shift_JIS (CP932), as Japanese Windows editors save it. Read it as Shift_JIS?</source>
        <translation>%1 は UTF-8 ではなく、日本語版 Windows のエディタでよく使われる Shift_JIS（CP932）のようです。Shift_JIS として読み込みますか？</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="373"/>
        <source>Read as Shift_JIS</source>
        <translation>Shift_JIS として読み込む</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="373"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="137"/>
        <source>E&amp;xercise</source>
        <translation>演習(&amp;X)</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="138"/>
        <source>&amp;New Exercise</source>
        <translation>新しい演習(&amp;N)</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="139"/>
        <source>Sets: nullable, FIRST, FOLLOW</source>
        <translation>集合: 空列の導出、FIRST、FOLLOW</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="139"/>
        <source>Parse table</source>
        <translation>構文解析表</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="140"/>
        <source>LL(1) or not</source>
        <translation>LL(1) 文法かどうか</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="140"/>
        <source>Driver&apos;s steps</source>
        <translation>駆動部のステップ</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="140"/>
        <source>Fix the grammar</source>
        <translation>文法を直す</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="161"/>
        <source>Synch cells of the table</source>
        <translation>構文解析表の synch の欄</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="144"/>
        <source>Level %1</source>
        <translation>レベル %1</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="147"/>
        <source>&amp;Open Exercise…</source>
        <translation>演習を開く(&amp;O)…</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="148"/>
        <source>Save &amp;Exercise…</source>
        <translation>演習を保存(&amp;E)…</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="149"/>
        <source>Save &amp;Answer…</source>
        <translation>回答を保存(&amp;A)…</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="150"/>
        <source>&amp;Leave Exercise</source>
        <translation>演習を終える(&amp;L)</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="151"/>
        <source>Grade</source>
        <translation>採点</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="152"/>
        <source>Hint</source>
        <translation>ヒント</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="153"/>
        <source>Solution</source>
        <translation>解答</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="153"/>
        <source>Leave</source>
        <translation>終える</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="154"/>
        <source>Entry</source>
        <translation>項目</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="154"/>
        <source>Your answer</source>
        <translation>あなたの回答</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="154"/>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="154"/>
        <source>Why</source>
        <translation>理由</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="158"/>
        <source>Level %1, seed %2</source>
        <translation>レベル %1、シード %2</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="365"/>
        <source>Next level</source>
        <translation>次のレベルへ</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="365"/>
        <source>Stay</source>
        <translation>このレベルを続ける</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="371"/>
        <source>At this kind and level: %1 done, %2 all right, %3 right in a row</source>
        <translation>この種類とレベルで: 演習 %1 問、全問正解 %2 問、%3 問連続で全問正解</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="387"/>
        <source>%1, line %2: %3</source>
        <translation>%1、%2 行目: %3</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="393"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="414"/>
        <location filename="../ExercisePanel.cpp" line="422"/>
        <source>%1 could not be saved: %2.</source>
        <translation>%1 を保存できませんでした（%2）。</translation>
    </message>
</context>
<context>
    <name>Orvane::HelpMenu</name>
    <message>
        <location filename="../HelpMenu.cpp" line="16"/>
        <source>About Orvane</source>
        <translation>Orvane について</translation>
    </message>
    <message>
        <location filename="../HelpMenu.cpp" line="19"/>
        <source>A study tool for table-driven LL(1) parsing: the parse table cell by cell, the parse tree, and the reason for every figure.</source>
        <translation>表駆動の LL(1) 構文解析を学ぶためのツールです。構文解析表をセルごとに、構文木を、そしてそれぞれの結果の理由を示します。</translation>
    </message>
    <message>
        <location filename="../HelpMenu.cpp" line="39"/>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <location filename="../HelpMenu.cpp" line="40"/>
        <source>&amp;About Orvane</source>
        <translation>Orvane について(&amp;A)</translation>
    </message>
    <message>
        <location filename="../HelpMenu.cpp" line="111"/>
        <source>&amp;How to Start</source>
        <translation>はじめに(&amp;H)</translation>
    </message>
</context>
<context>
    <name>Orvane::ParserWin</name>
    <message>
        <location filename="../ParserWin.cpp" line="118"/>
        <location filename="../ParserWin.cpp" line="137"/>
        <source>Converts the grammar and the program. F2 opens the study window.</source>
        <translation>文法とプログラムを変換します。F2 で学習ウィンドウを開きます。</translation>
    </message>
    <message>
        <location filename="../ParserWin.cpp" line="169"/>
        <source>Open in the Study Window</source>
        <translation>学習ウィンドウで開く</translation>
    </message>
</context>
<context>
    <name>Orvane::SetsTab</name>
    <message>
        <location filename="../SetsTab.cpp" line="75"/>
        <source>Show what each pass adds</source>
        <translation>各パスで加わる記号を表示</translation>
    </message>
    <message>
        <location filename="../SetsTab.cpp" line="76"/>
        <source>Choose a cell, then a terminal, to see why it is in the set or why not.</source>
        <translation>欄を選び、次に終端記号を選ぶと、それが集合に含まれる理由、または含まれない理由が表示されます。</translation>
    </message>
</context>
<context>
    <name>Orvane::StepsTab</name>
    <message>
        <location filename="../StepsTab.cpp" line="76"/>
        <source>Recover from errors</source>
        <translation>エラー回復</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="77"/>
        <source>Panic mode: after each error skip the token or pop the stack, and go on to find every error</source>
        <translation>パニックモードの誤り回復です。エラーのたびに入力記号を読み飛ばすかスタックから取り除いて解析を続け、すべてのエラーを見つけます</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="68"/>
        <source>◀ Previous</source>
        <translation>◀ 前へ</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="69"/>
        <source>Next ▶</source>
        <translation>次へ ▶</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="70"/>
        <source>Whole stack, top first</source>
        <translation>スタック全体（上から）</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="71"/>
        <source>Whole remaining input</source>
        <translation>残りの入力全体</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="114"/>
        <source>step %1 of %2</source>
        <translation>ステップ %1 / %2</translation>
    </message>
</context>
<context>
    <name>Orvane::StudyWin</name>
    <message>
        <location filename="../StudyWin.cpp" line="1"/>
        <source>Code</source>
        <translation>コード</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="1"/>
        <source>The grammar&apos;s parser as code: recursive descent or table-driven, in C, Python or Java</source>
        <translation>文法の構文解析器のコード（再帰下降型または表駆動型、C・Python・Java）</translation>
    </message>
    <message>
        <location filename="../StudyModels.cpp" line="159"/>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <location filename="../StudyModels.cpp" line="161"/>
        <source>Level</source>
        <translation>重要度</translation>
    </message>
    <message>
        <location filename="../StudyModels.cpp" line="163"/>
        <source>Finding</source>
        <translation>内容</translation>
    </message>
    <message>
        <location filename="../Examples.cpp" line="13"/>
        <source>Sample (expressions and statements)</source>
        <translation>サンプル（式と文）</translation>
    </message>
    <message>
        <location filename="../Examples.cpp" line="14"/>
        <source>Balanced parentheses</source>
        <translation>対応の取れた括弧</translation>
    </message>
    <message>
        <location filename="../Examples.cpp" line="15"/>
        <source>A clash of FIRST and FOLLOW</source>
        <translation>FIRST/FOLLOW 衝突の例</translation>
    </message>
    <message>
        <location filename="../Examples.cpp" line="17"/>
        <source>A first draft with mistakes</source>
        <translation>誤りのある下書き</translation>
    </message>
    <message>
        <location filename="../Examples.cpp" line="19"/>
        <source>Left-recursive expressions</source>
        <translation>左再帰を含む式の文法</translation>
    </message>
    <message>
        <location filename="../Examples.cpp" line="21"/>
        <source>The dangling else</source>
        <translation>ぶら下がり else</translation>
    </message>
    <message>
        <location filename="../Examples.cpp" line="22"/>
        <source>Sample with a broken program</source>
        <translation>サンプル（誤りのあるプログラム）</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="274"/>
        <source>Grammar</source>
        <translation>文法</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="275"/>
        <source>Program</source>
        <translation>プログラム</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="276"/>
        <source>Sets</source>
        <translation>集合</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="276"/>
        <source>Table</source>
        <translation>構文解析表</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="276"/>
        <source>Check</source>
        <translation>検査</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="276"/>
        <source>Steps</source>
        <translation>解析過程</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="276"/>
        <source>Tree</source>
        <translation>構文木</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="278"/>
        <source>Whether each nonterminal can vanish, and its FIRST and FOLLOW sets</source>
        <translation>各非終端記号が空列を導出できるかどうかと、その FIRST 集合・FOLLOW 集合</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="279"/>
        <source>The parse table; cells claimed twice are marked</source>
        <translation>構文解析表。衝突する欄に印が付きます</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="280"/>
        <source>Whether the grammar is LL(1), and what to fix</source>
        <translation>文法が LL(1) 文法かどうかと、直すべき点</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="281"/>
        <source>The LL(1) driver&apos;s run on the program, step by step</source>
        <translation>プログラムに対する LL(1) 構文解析の動作（1 ステップずつ）</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="282"/>
        <source>The parse tree of the program</source>
        <translation>プログラムの構文木</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="190"/>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="191"/>
        <source>Open &amp;Grammar…</source>
        <translation>文法を開く(&amp;G)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="193"/>
        <source>Open &amp;Program…</source>
        <translation>プログラムを開く(&amp;P)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="196"/>
        <source>&amp;Examples</source>
        <translation>例題(&amp;E)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="200"/>
        <source>&amp;Save Grammar</source>
        <translation>文法を保存(&amp;S)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="203"/>
        <source>Save Grammar &amp;As…</source>
        <translation>文法に名前を付けて保存(&amp;A)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="205"/>
        <source>Save P&amp;rogram</source>
        <translation>プログラムを保存(&amp;R)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="207"/>
        <source>Save Program As…</source>
        <translation>プログラムに名前を付けて保存…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="209"/>
        <source>Export Tree as S&amp;VG…</source>
        <translation>構文木を SVG で書き出す(&amp;V)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="211"/>
        <source>Export Tree as P&amp;NG…</source>
        <translation>構文木を PNG で書き出す(&amp;N)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="214"/>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="217"/>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="218"/>
        <source>Go to Grammar Editor</source>
        <translation>文法エディタへ</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="220"/>
        <source>Go to Program Editor</source>
        <translation>プログラムエディタへ</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="231"/>
        <source>Previous Step</source>
        <translation>前のステップ</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="233"/>
        <source>Next Step</source>
        <translation>次のステップ</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="237"/>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="238"/>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="239"/>
        <source>Fit Tree</source>
        <translation>構文木の全体表示</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="243"/>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="296"/>
        <source>untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="300"/>
        <source>Orvane study: %1 — %2</source>
        <translation>Orvane 学習: %1 — %2</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="340"/>
        <source>Waiting…</source>
        <translation>待機中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="340"/>
        <source>Analysing the grammar…</source>
        <translation>文法を解析中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="341"/>
        <source>Parsing the program…</source>
        <translation>プログラムを構文解析中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="341"/>
        <source>Laying out the tree…</source>
        <translation>構文木を配置中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="341"/>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="404"/>
        <source>%1 · steps: %2, nodes: %3 · analysed in %4 ms</source>
        <translation>%1 · %2 ステップ、節点 %3 個 · 解析時間 %4 ms</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="419"/>
        <source>The grammar and the program have unsaved edits.</source>
        <translation>文法とプログラムの変更が保存されていません。保存しますか？</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="420"/>
        <source>The grammar has unsaved edits.</source>
        <translation>文法の変更が保存されていません。保存しますか？</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="421"/>
        <source>The program has unsaved edits.</source>
        <translation>プログラムの変更が保存されていません。保存しますか？</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="451"/>
        <location filename="../StudyWin.cpp" line="509"/>
        <source>%1 could not be saved: %2.</source>
        <translation>%1 を保存できませんでした（%2）。</translation>
    </message>
    <message>
        <source>%1 was read as %2, which has no form for “%3” (U+%4). Save it as UTF-8?</source>
        <translation>%1 は %2 として読み込みましたが、%2 では「%3」（U+%4）を表せません。UTF-8 で保存しますか？</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>UTF-8 で保存</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="422"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="422"/>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="422"/>
        <location filename="../StudyWin.cpp" line="435"/>
        <location filename="../StudyWin.cpp" line="464"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="432"/>
        <source>%1 is not UTF-8 but looks like Shift_JIS (CP932), as Japanese Windows editors save it. Read it as Shift_JIS?</source>
        <translation>%1 は UTF-8 ではなく、日本語版 Windows のエディタでよく使われる Shift_JIS（CP932）のようです。Shift_JIS として読み込みますか？</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="435"/>
        <source>Read as Shift_JIS</source>
        <translation>Shift_JIS として読み込む</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="464"/>
        <source>Drawing the tree…</source>
        <translation>構文木を描いています…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="491"/>
        <source>There is no tree to export: the grammar has no rules.</source>
        <translation>文法に規則がないため、書き出す構文木がありません。</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="517"/>
        <source>Open Grammar</source>
        <translation>文法を開く</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="517"/>
        <source>Open Program</source>
        <translation>プログラムを開く</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="519"/>
        <location filename="../StudyWin.cpp" line="527"/>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>テキストファイル (*.txt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="526"/>
        <source>Save Grammar</source>
        <translation>文法を保存</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="526"/>
        <source>Save Program</source>
        <translation>プログラムを保存</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="535"/>
        <source>PNG pictures (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="535"/>
        <source>SVG pictures (*.svg)</source>
        <translation>SVG 画像 (*.svg)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="538"/>
        <source>Export Tree</source>
        <translation>構文木を書き出す</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="21"/>
        <source>there is no such file or folder</source>
        <translation>ファイルまたはフォルダーがありません</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="24"/>
        <source>permission is denied</source>
        <translation>アクセス権がありません</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="26"/>
        <source>the file system is read-only</source>
        <translation>ファイルシステムが読み取り専用です</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="28"/>
        <source>it is a folder</source>
        <translation>フォルダーです</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="30"/>
        <source>a part of the path is not a folder</source>
        <translation>パスの途中にフォルダーでないものがあります</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="32"/>
        <source>the disk is full</source>
        <translation>ディスクに空きがありません</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="34"/>
        <source>the name is too long</source>
        <translation>名前が長すぎます</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="36"/>
        <source>the device could not be read or written</source>
        <translation>装置の読み書きに失敗しました</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="45"/>
        <source>%1 could not be opened: %2.</source>
        <translation>%1 を開けませんでした（%2）。</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="46"/>
        <source>%1 could not be read: %2.</source>
        <translation>%1 を読み込めませんでした（%2）。</translation>
    </message>
</context>
<context>
    <name>Orvane::TableTab</name>
    <message>
        <location filename="../TableTab.cpp" line="50"/>
        <source>Rule</source>
        <translation>規則</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="50"/>
        <source>Via</source>
        <translation>根拠</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="50"/>
        <source>Why</source>
        <translation>理由</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="50"/>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="65"/>
        <source>Select a cell to see the rules that claim it.</source>
        <translation>欄を選ぶと、その欄に入ろうとする規則と理由が表示されます。</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="97"/>
        <source>%1 is empty: a parse that meets it stops with an error.</source>
        <translation>%1 は空欄です。構文解析がこの欄を参照するとエラーになります。</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="99"/>
        <source>%1 holds %2.</source>
        <translation>%1 には %2 が入っています。</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="113"/>
        <source>kept</source>
        <translation>採用</translation>
    </message>
</context>
<context>
    <name>Orvane::TreeTab</name>
    <message>
        <location filename="../TreeTab.cpp" line="61"/>
        <source>Recover from errors</source>
        <translation>エラー回復</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="62"/>
        <source>Panic mode: after each error skip the token or pop the stack, and go on to find every error</source>
        <translation>パニックモードの誤り回復です。エラーのたびに入力記号を読み飛ばすかスタックから取り除いて解析を続け、すべてのエラーを見つけます</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="46"/>
        <source>Zoom in</source>
        <translation>拡大</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="47"/>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="48"/>
        <source>Fit</source>
        <translation>全体表示</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="49"/>
        <source>Export SVG…</source>
        <translation>SVG で保存…</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="50"/>
        <source>Export PNG…</source>
        <translation>PNG で保存…</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="51"/>
        <source>Legend</source>
        <translation>凡例</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="52"/>
        <source>Wheel or +/− zooms, dragging pans, a double click folds a subtree</source>
        <translation>ホイールまたは +/− で拡大縮小、ドラッグで移動、ダブルクリックで折りたたみ／展開</translation>
    </message>
</context>
</TS>
