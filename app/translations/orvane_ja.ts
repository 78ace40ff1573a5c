<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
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
</context>
<context>
    <name>Orvane::ParserWin</name>
    <message>
        <location filename="../ParserWin.cpp" line="102"/>
        <location filename="../ParserWin.cpp" line="114"/>
        <source>Converts the grammar and the program. F2 opens the study window.</source>
        <translation>文法とプログラムを変換します。F2 で学習ウィンドウを開きます。</translation>
    </message>
    <message>
        <location filename="../ParserWin.cpp" line="126"/>
        <source>Open in the Study Window</source>
        <translation>学習ウィンドウで開く</translation>
    </message>
</context>
<context>
    <name>Orvane::SetsTab</name>
    <message>
        <location filename="../SetsTab.cpp" line="74"/>
        <source>Show what each pass adds</source>
        <translation>各パスで加わる記号を表示</translation>
    </message>
    <message>
        <location filename="../SetsTab.cpp" line="75"/>
        <source>Choose a cell, then a terminal, to see why it is in the set or why not.</source>
        <translation>欄を選び、次に終端記号を選ぶと、それが集合に含まれる理由、または含まれない理由が表示されます。</translation>
    </message>
</context>
<context>
    <name>Orvane::StepsTab</name>
    <message>
        <location filename="../StepsTab.cpp" line="65"/>
        <source>◀ Previous</source>
        <translation>◀ 前へ</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="66"/>
        <source>Next ▶</source>
        <translation>次へ ▶</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="67"/>
        <source>Whole stack, top first</source>
        <translation>スタック全体（上から）</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="68"/>
        <source>Whole remaining input</source>
        <translation>残りの入力全体</translation>
    </message>
    <message>
        <location filename="../StepsTab.cpp" line="110"/>
        <source>step %1 of %2</source>
        <translation>手順 %1 / %2</translation>
    </message>
</context>
<context>
    <name>Orvane::StudyWin</name>
    <message>
        <location filename="../StudyModels.cpp" line="159"/>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <location filename="../StudyModels.cpp" line="161"/>
        <source>Level</source>
        <translation>種別</translation>
    </message>
    <message>
        <location filename="../StudyModels.cpp" line="163"/>
        <source>Finding</source>
        <translation>内容</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="47"/>
        <source>Sample (expressions and statements)</source>
        <translation>サンプル（式と文）</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="48"/>
        <source>Balanced parentheses</source>
        <translation>対応する括弧</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="49"/>
        <source>A clash of FIRST and FOLLOW</source>
        <translation>FIRST と FOLLOW の衝突</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="51"/>
        <source>A first draft with mistakes</source>
        <translation>誤りのある下書き</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="53"/>
        <source>Left-recursive expressions</source>
        <translation>左再帰の式</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="55"/>
        <source>The dangling else</source>
        <translation>ぶら下がり else</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="56"/>
        <source>Sample with a broken program</source>
        <translation>サンプルと誤りのあるプログラム</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="283"/>
        <source>&amp;Grammar</source>
        <translation>文法(&amp;G)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="284"/>
        <source>&amp;Program</source>
        <translation>プログラム(&amp;P)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="285"/>
        <source>Sets</source>
        <translation>集合</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="285"/>
        <source>Table</source>
        <translation>構文解析表</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="285"/>
        <source>Check</source>
        <translation>検査</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="285"/>
        <source>Steps</source>
        <translation>解析手順</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="285"/>
        <source>Tree</source>
        <translation>構文木</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="287"/>
        <source>Whether each nonterminal can vanish, and its FIRST and FOLLOW sets</source>
        <translation>各非終端記号が空を導出するか、その FIRST集合と FOLLOW集合</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="288"/>
        <source>The parse table; cells claimed twice are marked</source>
        <translation>構文解析表。衝突する欄に印が付きます</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="289"/>
        <source>Whether the grammar is LL(1), and what to fix</source>
        <translation>文法が LL(1) かどうか、何を直すべきか</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="290"/>
        <source>The LL(1) driver&apos;s run on the program, step by step</source>
        <translation>LL(1) 構文解析の動きを一手順ずつ</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="291"/>
        <source>The parse tree of the program</source>
        <translation>プログラムの構文木</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="203"/>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="204"/>
        <source>Open &amp;Grammar…</source>
        <translation>文法を開く(&amp;G)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="206"/>
        <source>Open &amp;Program…</source>
        <translation>プログラムを開く(&amp;P)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="209"/>
        <source>&amp;Examples</source>
        <translation>例題(&amp;E)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="216"/>
        <source>&amp;Save Grammar</source>
        <translation>文法を保存(&amp;S)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="218"/>
        <source>Save Grammar &amp;As…</source>
        <translation>文法に名前を付けて保存(&amp;A)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="219"/>
        <source>Save P&amp;rogram</source>
        <translation>プログラムを保存(&amp;R)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="221"/>
        <source>Save Program As…</source>
        <translation>プログラムに名前を付けて保存…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="223"/>
        <source>Export Tree as S&amp;VG…</source>
        <translation>構文木を SVG で書き出す(&amp;V)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="225"/>
        <source>Export Tree as P&amp;NG…</source>
        <translation>構文木を PNG で書き出す(&amp;N)…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="228"/>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="231"/>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="232"/>
        <source>Go to Grammar Editor</source>
        <translation>文法エディタへ</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="234"/>
        <source>Go to Program Editor</source>
        <translation>プログラムエディタへ</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="245"/>
        <source>Previous Step</source>
        <translation>前の手順</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="247"/>
        <source>Next Step</source>
        <translation>次の手順</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="251"/>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="252"/>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="253"/>
        <source>Fit Tree</source>
        <translation>構文木の全体表示</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="257"/>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="305"/>
        <source>untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="309"/>
        <source>Orvane study: %1 — %2</source>
        <translation>Orvane 学習: %1 — %2</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="349"/>
        <source>Waiting…</source>
        <translation>待機中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="349"/>
        <source>Analysing the grammar…</source>
        <translation>文法を解析中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="350"/>
        <source>Parsing the program…</source>
        <translation>プログラムを構文解析中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="350"/>
        <source>Laying out the tree…</source>
        <translation>構文木を配置中…</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="350"/>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="377"/>
        <source>… and %1 more</source>
        <translation>… ほか %1 件</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="392"/>
        <source>%1 · steps: %2, nodes: %3 · analysed in %4 ms</source>
        <translation>%1 · 手順 %2、節点 %3 · 解析 %4 ms</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="402"/>
        <source>The grammar</source>
        <translation>文法</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="402"/>
        <source>The program</source>
        <translation>プログラム</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="404"/>
        <source>%1 has unsaved edits.</source>
        <translation>%1 に保存していない変更があります。</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="404"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="404"/>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="404"/>
        <location filename="../StudyWin.cpp" line="422"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="419"/>
        <source>%1 is not UTF-8 but looks like Shift_JIS (CP932), as Japanese Windows editors save it. Read it as Shift_JIS?</source>
        <translation>%1 は UTF-8 ではありませんが、日本語版 Windows のエディタが保存する Shift_JIS (CP932) のようです。Shift_JIS として読みますか？</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="422"/>
        <source>Read as Shift_JIS</source>
        <translation>Shift_JIS として読む</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="443"/>
        <location filename="../StudyWin.cpp" line="469"/>
        <source>%1 could not be saved: %2</source>
        <translation>%1 を保存できません: %2</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="455"/>
        <source>There is no tree to export: the grammar has no rules.</source>
        <translation>書き出す構文木がありません: 文法に規則がありません。</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="477"/>
        <source>Open Grammar</source>
        <translation>文法を開く</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="477"/>
        <source>Open Program</source>
        <translation>プログラムを開く</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="479"/>
        <location filename="../StudyWin.cpp" line="487"/>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>テキストファイル (*.txt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="486"/>
        <source>Save Grammar</source>
        <translation>文法を保存</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="486"/>
        <source>Save Program</source>
        <translation>プログラムを保存</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="495"/>
        <source>PNG pictures (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="495"/>
        <source>SVG pictures (*.svg)</source>
        <translation>SVG 画像 (*.svg)</translation>
    </message>
    <message>
        <location filename="../StudyWin.cpp" line="498"/>
        <source>Export Tree</source>
        <translation>構文木を書き出す</translation>
    </message>
</context>
<context>
    <name>Orvane::TableTab</name>
    <message>
        <location filename="../TableTab.cpp" line="45"/>
        <source>Rule</source>
        <translation>規則</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="45"/>
        <source>Via</source>
        <translation>経由</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="45"/>
        <source>Why</source>
        <translation>理由</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="45"/>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="59"/>
        <source>Select a cell to see the rules that claim it.</source>
        <translation>欄を選ぶと、その欄を求める規則が表示されます。</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="79"/>
        <source>%1 is empty: a parse that meets it stops with an error.</source>
        <translation>%1 は空: ここに来た構文解析はエラーで止まります。</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="81"/>
        <source>%1 holds %2.</source>
        <translation>%1 は %2。</translation>
    </message>
    <message>
        <location filename="../TableTab.cpp" line="95"/>
        <source>kept</source>
        <translation>採用</translation>
    </message>
</context>
<context>
    <name>Orvane::TreeTab</name>
    <message>
        <location filename="../TreeTab.cpp" line="40"/>
        <source>Zoom in</source>
        <translation>拡大</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="41"/>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="42"/>
        <source>Fit</source>
        <translation>全体表示</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="43"/>
        <source>Export SVG…</source>
        <translation>SVG で書き出す…</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="44"/>
        <source>Export PNG…</source>
        <translation>PNG で書き出す…</translation>
    </message>
    <message>
        <location filename="../TreeTab.cpp" line="45"/>
        <source>Wheel or +/− zooms, dragging pans, a double click folds a subtree</source>
        <translation>ホイールか +/− で拡大縮小、ドラッグで移動、ダブルクリックで部分木を折りたたみ</translation>
    </message>
</context>
<context>
    <name>Orvane::ExercisePanel</name>
    <message>
        <source>E&amp;xercise</source>
        <translation>演習(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;New Exercise</source>
        <translation>新しい演習(&amp;N)</translation>
    </message>
    <message>
        <source>Sets: nullable, FIRST, FOLLOW</source>
        <translation>集合: 空列の導出、FIRST、FOLLOW</translation>
    </message>
    <message>
        <source>Parse table</source>
        <translation>構文解析表</translation>
    </message>
    <message>
        <source>LL(1) or not</source>
        <translation>LL(1) 文法かどうか</translation>
    </message>
    <message>
        <source>Driver&apos;s steps</source>
        <translation>駆動部のステップ</translation>
    </message>
    <message>
        <source>Fix the grammar</source>
        <translation>文法を直す</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>レベル %1</translation>
    </message>
    <message>
        <source>&amp;Open Exercise…</source>
        <translation>演習を開く(&amp;O)…</translation>
    </message>
    <message>
        <source>Save &amp;Exercise…</source>
        <translation>演習を保存(&amp;E)…</translation>
    </message>
    <message>
        <source>Save &amp;Answer…</source>
        <translation>回答を保存(&amp;A)…</translation>
    </message>
    <message>
        <source>&amp;Leave Exercise</source>
        <translation>演習を終える(&amp;L)</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>採点</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>ヒント</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>終える</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Your answer</source>
        <translation>あなたの回答</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>理由</translation>
    </message>
    <message>
        <source>Level %1, seed %2</source>
        <translation>レベル %1、シード %2</translation>
    </message>
    <message>
        <source>Next level</source>
        <translation>次のレベルへ</translation>
    </message>
    <message>
        <source>Stay</source>
        <translation>このレベルを続ける</translation>
    </message>
    <message>
        <source>At this kind and level: %1 done, %2 all right, %3 right in a row</source>
        <translation>この種類とレベルで: %1 回解答、%2 回全問正解、%3 回連続正解</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1、%2 行目: %3</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2</source>
        <translation>%1 を保存できませんでした: %2</translation>
    </message>
</context>
</TS>
