<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Orvane::CheckTab</name>
    <message>
        <location filename="../CheckTab.cpp" line="67"/>
        <source>… and %1 more</source>
        <translation>… ほか %1 件</translation>
    </message>
</context>
<context>
    <name>Orvane::CodeTab</name>
    <message>
        <location filename="../CodeTab.cpp" line="124"/>
        <source>Recursive descent</source>
        <translation>再帰下降型</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="125"/>
        <source>Table-driven</source>
        <translation>表駆動型</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="126"/>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="127"/>
        <source>Save…</source>
        <translation>保存…</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="128"/>
        <source>The language of the parser</source>
        <translation>構文解析器の言語</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="129"/>
        <source>A function per nonterminal, or the table and the driver&apos;s loop</source>
        <translation>非終端記号ごとの関数か、構文解析表とそれを引くループか</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="173"/>
        <source>The source is %1 MB, more than this view shows: copy it or save it.</source>
        <translation>ソースは %1 MB あり、ここには表示しきれません。コピーするか保存してください。</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="118"/>
        <source>Save Parser</source>
        <translation>構文解析器の保存</translation>
    </message>
    <message>
        <location filename="../CodeTab.cpp" line="245"/>
        <source>Cannot save %1: %2</source>
        <translation>%1 を保存できませんでした（%2）。</translation>
    </message>
</context>
<context>
    <name>Orvane::ExercisePanel</name>
    <message>
        <location filename="../ExercisePanel.cpp" line="523"/>
        <source>%1 is not UTF-8 but looks like Shift_JIS (CP932), as Japanese Windows editors save it. Read it as Shift_JIS?</source>
        <translation>%1 は UTF-8 ではなく、日本語版 Windows のエディターでよく使われる Shift_JIS（CP932）のようです。Shift_JIS として読み込みますか？</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="526"/>
        <source>Read as Shift_JIS</source>
        <translation>Shift_JIS として読み込む</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="526"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="159"/>
        <source>E&amp;xercise</source>
        <translation>演習(&amp;X)</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="160"/>
        <source>&amp;New Exercise</source>
        <translation>新しい演習(&amp;N)</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="161"/>
        <source>Sets: nullable, FIRST, FOLLOW</source>
        <translation>集合（空列の導出、FIRST、FOLLOW）</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="162"/>
        <source>Parse table</source>
        <translation>構文解析表</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="163"/>
        <source>LL(1) or not</source>
        <translation>LL(1) 判定</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="164"/>
        <source>Driver&apos;s steps</source>
        <translation>解析過程</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="165"/>
        <source>Fix the grammar</source>
        <translation>文法の書き換え</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="166"/>
        <source>Synch cells of the table</source>
        <translation>誤り回復（構文解析表の synch の欄）</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="170"/>
        <source>Level %1</source>
        <translation>レベル %1</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="173"/>
        <source>&amp;Open Exercise…</source>
        <translation>演習を開く(&amp;O)…</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="174"/>
        <source>Save &amp;Exercise…</source>
        <translation>演習を保存(&amp;E)…</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="175"/>
        <source>Save &amp;Answer…</source>
        <translation>解答を保存(&amp;A)…</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="176"/>
        <source>&amp;Leave Exercise</source>
        <translation>演習を終える(&amp;L)</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="177"/>
        <source>Grade</source>
        <translation>採点</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="178"/>
        <source>Hint</source>
        <translation>ヒント</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="179"/>
        <source>Solution</source>
        <translation>正答を表示</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="180"/>
        <source>Leave</source>
        <translation>演習を終える</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="181"/>
        <source>Entry</source>
        <translation>項目</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="181"/>
        <source>Your answer</source>
        <translation>あなたの解答</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="181"/>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="181"/>
        <source>Why</source>
        <translation>理由</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="186"/>
        <source>Level %1, seed %2</source>
        <translation>レベル %1、シード %2</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="508"/>
        <source>Next level</source>
        <translation>次のレベルへ</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="508"/>
        <source>Stay</source>
        <translation>このレベルを続ける</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="515"/>
        <source>At this kind and level: %1 done, %2 of them all right, %3 all right in a row now</source>
        <translation>この種類・レベルの成績: 解いた演習 %1 題、全問正解 %2 題、連続全問正解 %3 題</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="538"/>
        <source>%1, line %2: %3</source>
        <translation>%1、%2 行目: %3</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="539"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../ExercisePanel.cpp" line="552"/>
        <location filename="../ExercisePanel.cpp" line="560"/>
        <source>%1 could not be saved: %2.</source>
        <translation>%1 を保存できませんでした（%2）。</translation>
    </message>
</context>
<context>
    <name>Orvane::HelpMenu</name>
    <message>
        <location filename="../HelpMenu.cpp" line="30"/>
        <source>About Orvane</source>
        <translation>Orvane について</translation>
    </message>
    <message>
        <location filename="../HelpMenu.cpp" line="33"/>
        <source>A study tool for table-driven LL(1) parsing: the parse table cell by cell, the parse tree, and the reason for every figure.</source>
        <translation>表駆動の LL(1) 構文解析を学ぶためのツールです。構文解析表の各欄、構文木、各結果の理由を表示します。</translation>
    </message>
    <message>
        <location filename="../HelpMenu.cpp" line="111"/>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <location filename="../HelpMenu.cpp" line="113"/>
        <source>&amp;About Orvane</source>
        <translation>Orvane について(&amp;A)</translation>
    </message>
    <message>
        <location filename="../HelpMenu.cpp" line="112"/>
        <source>&amp;How to Start</source>
        <translation>はじめに(&amp;H)</translation>
    </message>
</context>
<context>
    <name>Orvane::ParserWin</name>
    <message>
        <location filename="../ParserWin.cpp" line="127"/>
        <location filename="../ParserWin.cpp" line="146"/>
        <source>Converts the grammar and the program. F2 opens the study window.</source>
        <translation>文法とプログラムを変換します。F2 で学習ウィンドウを開きます。</translation>
    </message>
    <message>
        <location filename="../ParserWin.cpp" line="178"/>
        <source>Open in the Study Window</source>
        <translation>学習ウィンドウで開く</translation>
    </message>
</context>
<context>
    <name>Orvane::SetsTab</name>
    <message>
        <location filename="../SetsTab.cpp" line="75"/>
        <source>Show what each pass adds</source>
        <translation>各反復で新たに加わる記号を表示</translation>
    </message>
    <message>
        <location filename="../SetsTab.cpp" line="76"/>
        <source>Choose a cell, then a terminal, to see why it is in the set or why not.</source>
        <translation>FIRST 集合か FOLLOW 集合の欄を選び、下の一覧から終端記号を選ぶと、その記号が集合に含まれる（含まれない）理由が表示されます。</translation>
    </message>
</context>
<context>
    <name>Orvane::StepsTab</name>
    <message>
        <location filename="../StepsTab.cpp" line="77"/>
        <source>Recover from errors</source>
        <translation>誤り回復</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="79"/>
        <source>Panic mode: after each error skip the token or pop the stack, and go on to find every error</source>
        <translation>パニックモードの誤り回復です。エラーのたびに入力記号を読み飛ばすか、スタックの先頭を取り除いて解析を続け、すべてのエラーを見つけます。</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="73"/>
        <source>◀ Previous</source>
        <translation>◀ 前へ</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="74"/>
        <source>Next ▶</source>
        <translation>次へ ▶</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="75"/>
        <source>Whole stack, top first</source>
        <translation>スタック全体（上から）</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="76"/>
        <source>Whole remaining input</source>
        <translation>残りの入力全体</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="133"/>
        <source>step %1 of %2</source>
        <translation>ステップ %1 / %2</translation>
    </message>
</context>
<context>
    <name>Orvane::StudyWin</name>
    <message>
        <location filename="../StudyWin.cpp" line="316"/>
        <source>Code</source>
        <translation>コード</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="323"/>
        <source>The grammar&apos;s parser as code: recursive descent or table-driven, in C, Python or Java</source>
        <translation>文法の構文解析器のコード（再帰下降型または表駆動型、C・Python・Java）</translation>
    </message>
    <message>
        <location filename="../StudyModels.cpp" line="163"/>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <location filename="../StudyModels.cpp" line="165"/>
        <source>Level</source>
        <translation>重要度</translation>
    </message>
    <message>
        <location filename="../StudyModels.cpp" line="167"/>
        <source>Finding</source>
        <translation>内容</translation>
    </message>
    <message>
        <location filename="../Examples.cpp" line="13"/>
        <source>Sample (expressions and statements)</source>
        <translation>式と文（起動時の例題）</translation>
    </message>
    <message>
        <location filename="../Examples.cpp" line="14"/>
        <source>Balanced parentheses</source>
        <translation>対応の取れた括弧</translation>
    </message>
    <message>
        <location filename="../Examples.cpp" line="15"/>
        <source>A clash of FIRST and FOLLOW</source>
        <translation>FIRST/FOLLOW 衝突</translation>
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
        <translation>式と文（誤りのあるプログラム）</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="313"/>
        <source>Grammar</source>
        <translation>文法</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="314"/>
        <source>Program</source>
        <translation>プログラム</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="315"/>
        <source>Sets</source>
        <translation>集合</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="315"/>
        <source>Table</source>
        <translation>構文解析表</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="315"/>
        <source>Check</source>
        <translation>検査</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="316"/>
        <source>Steps</source>
        <translation>解析過程</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="316"/>
        <source>Tree</source>
        <translation>構文木</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="318"/>
        <source>Whether each nonterminal can vanish, and its FIRST and FOLLOW sets</source>
        <translation>各非終端記号が空列を導出できるかどうかと、その FIRST 集合・FOLLOW 集合</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="319"/>
        <source>The parse table; cells claimed twice are marked</source>
        <translation>構文解析表（衝突している欄には印が付きます）</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="320"/>
        <source>Whether the grammar is LL(1), and what to fix</source>
        <translation>文法が LL(1) 文法かどうかと、直すべき点</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="321"/>
        <source>The LL(1) driver&apos;s run on the program, step by step</source>
        <translation>プログラムに対する LL(1) 構文解析の動作（1 ステップずつ）</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="322"/>
        <source>The parse tree of the program</source>
        <translation>プログラムの構文木</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="227"/>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="228"/>
        <source>Open &amp;Grammar…</source>
        <translation>文法を開く(&amp;G)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="230"/>
        <source>Open &amp;Program…</source>
        <translation>プログラムを開く(&amp;P)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="233"/>
        <source>&amp;Examples</source>
        <translation>例題(&amp;E)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="237"/>
        <source>&amp;Save Grammar</source>
        <translation>文法を保存(&amp;S)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="240"/>
        <source>Save Grammar &amp;As…</source>
        <translation>文法に名前を付けて保存(&amp;A)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="242"/>
        <source>Save P&amp;rogram</source>
        <translation>プログラムを保存(&amp;R)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="244"/>
        <source>Save Program As…</source>
        <translation>プログラムに名前を付けて保存…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="246"/>
        <source>Export Tree as S&amp;VG…</source>
        <translation>構文木を SVG で保存(&amp;V)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="248"/>
        <source>Export Tree as P&amp;NG…</source>
        <translation>構文木を PNG で保存(&amp;N)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="251"/>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="254"/>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="255"/>
        <source>Go to Grammar Editor</source>
        <translation>文法エディターへ</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="257"/>
        <source>Go to Program Editor</source>
        <translation>プログラムエディターへ</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="268"/>
        <source>Previous Step</source>
        <translation>前のステップ</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="270"/>
        <source>Next Step</source>
        <translation>次のステップ</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="274"/>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="275"/>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="276"/>
        <source>Fit Tree</source>
        <translation>構文木の全体表示</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="280"/>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="337"/>
        <source>untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="341"/>
        <source>Orvane study: %1 — %2</source>
        <translation>Orvane 学習ウィンドウ: %1 — %2</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="389"/>
        <source>Waiting…</source>
        <translation>待機中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="389"/>
        <source>Analysing the grammar…</source>
        <translation>文法を解析中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="390"/>
        <source>Parsing the program…</source>
        <translation>プログラムを構文解析中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="390"/>
        <source>Laying out the tree…</source>
        <translation>構文木を配置中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="390"/>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="477"/>
        <source>%1 · steps: %2, nodes: %3 · analysed in %4 ms</source>
        <translation>%1 · %2 ステップ、節点 %3 個 · 解析時間 %4 ms</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="492"/>
        <source>The grammar and the program have unsaved edits.</source>
        <translation>文法とプログラムの変更が保存されていません。保存しますか？</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="493"/>
        <source>The grammar has unsaved edits.</source>
        <translation>文法の変更が保存されていません。保存しますか？</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="494"/>
        <source>The program has unsaved edits.</source>
        <translation>プログラムの変更が保存されていません。保存しますか？</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="524"/>
        <location filename="../StudyWin.cpp" line="582"/>
        <source>%1 could not be saved: %2.</source>
        <translation>%1 を保存できませんでした（%2）。</translation>
    </message>
    <message>
        <source>%1 was read as %2, which has no form for &quot;%3&quot; (U+%4). Save it as UTF-8?</source>
        <translation>%1 は %2 として読み込みましたが、%2 では「%3」（U+%4）を表せません。UTF-8 で保存しますか？</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>UTF-8 で保存</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="495"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="495"/>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="495"/>
        <location filename="../StudyWin.cpp" line="508"/>
        <location filename="../StudyWin.cpp" line="537"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="505"/>
        <source>%1 is not UTF-8 but looks like Shift_JIS (CP932), as Japanese Windows editors save it. Read it as Shift_JIS?</source>
        <translation>%1 は UTF-8 ではなく、日本語版 Windows のエディターでよく使われる Shift_JIS（CP932）のようです。Shift_JIS として読み込みますか？</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="508"/>
        <source>Read as Shift_JIS</source>
        <translation>Shift_JIS として読み込む</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="537"/>
        <source>Drawing the tree…</source>
        <translation>構文木を描画中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="564"/>
        <source>There is no tree to export: the grammar has no rules.</source>
        <translation>文法に規則がないため、保存する構文木がありません。</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="590"/>
        <source>Open Grammar</source>
        <translation>文法を開く</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="590"/>
        <source>Open Program</source>
        <translation>プログラムを開く</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="592"/>
        <location filename="../StudyWin.cpp" line="600"/>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>テキストファイル (*.txt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="599"/>
        <source>Save Grammar</source>
        <translation>文法を保存</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="599"/>
        <source>Save Program</source>
        <translation>プログラムを保存</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="608"/>
        <source>PNG pictures (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="608"/>
        <source>SVG pictures (*.svg)</source>
        <translation>SVG 画像 (*.svg)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="611"/>
        <source>Export Tree</source>
        <translation>構文木の保存</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="22"/>
        <source>there is no such file or folder</source>
        <translation>ファイルまたはフォルダーがありません</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="25"/>
        <source>permission is denied</source>
        <translation>アクセス権がありません</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="27"/>
        <source>the file system is read-only</source>
        <translation>ファイルシステムが読み取り専用です</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="29"/>
        <source>it is a folder</source>
        <translation>フォルダーです</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="31"/>
        <source>a part of the path is not a folder</source>
        <translation>パスの途中にフォルダーでないものがあります</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="33"/>
        <source>the disk is full</source>
        <translation>ディスクに空きがありません</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="35"/>
        <source>the name is too long</source>
        <translation>名前が長すぎます</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="37"/>
        <source>the device could not be read or written</source>
        <translation>装置の読み書きに失敗しました</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="46"/>
        <source>%1 could not be opened: %2.</source>
        <translation>%1 を開けませんでした（%2）。</translation>
    </message>
    <message>
        <location filename="../TextFiles.cpp" line="47"/>
        <source>%1 could not be read: %2.</source>
        <translation>%1 を読み込めませんでした（%2）。</translation>
    </message>
</context>
<context>
    <name>Orvane::TableTab</name>
    <message>
        <location filename="../TableTab.cpp" line="51"/>
        <source>Rule</source>
        <translation>規則</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="51"/>
        <source>Via</source>
        <translation>根拠</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="51"/>
        <source>Why</source>
        <translation>理由</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="51"/>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="66"/>
        <source>Select a cell to see the rules that claim it.</source>
        <translation>欄を選ぶと、その欄に入る規則と理由が表示されます。</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="95"/>
        <source>%1 is empty: a parse that meets it stops with an error.</source>
        <translation>%1 は空欄です。構文解析中にこの欄を引くと、入力は拒否されます。</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="97"/>
        <source>%1 holds %2.</source>
        <translation>%1 には %2 が入っています。</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="111"/>
        <source>kept</source>
        <translation>採用</translation>
    </message>
</context>
<context>
    <name>Orvane::TreeTab</name>
    <message>
        <location filename="../TreeTab.cpp" line="64"/>
        <source>Recover from errors</source>
        <translation>誤り回復</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="66"/>
        <source>Panic mode: after each error skip the token or pop the stack, and go on to find every error</source>
        <translation>パニックモードの誤り回復です。エラーのたびに入力記号を読み飛ばすか、スタックの先頭を取り除いて解析を続け、すべてのエラーを見つけます。</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="57"/>
        <source>Zoom in</source>
        <translation>拡大</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="58"/>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="59"/>
        <source>Fit</source>
        <translation>全体表示</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="60"/>
        <source>Export SVG…</source>
        <translation>SVG で保存…</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="61"/>
        <source>Export PNG…</source>
        <translation>PNG で保存…</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="62"/>
        <source>Legend</source>
        <translation>凡例</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="63"/>
        <source>Wheel or +/− zooms, dragging pans, a double click folds a subtree</source>
        <translation>ホイールまたは +/− で拡大縮小、ドラッグで移動、ダブルクリックで折りたたみ／展開</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <location filename="../ProgramEditor.cpp" line="973"/>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <location filename="../ResultBox.cpp" line="460"/>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <location filename="../ResultBox.cpp" line="466"/>
        <source>Select All</source>
        <translation>すべてを選択</translation>
    </message>
</context>
</TS>
