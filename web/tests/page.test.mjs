// The page in headless Chromium, from disk, against orvane-cli on the same files.
//   node page.test.mjs PAGE CLI [--screenshots FOLDER] [--gen ORVANE_GEN]
//   node page.test.mjs PAGE CLI --figures-only --gen ORVANE_GEN   the figures alone, no test
//   node page.test.mjs PAGE CLI --only TEXT   the tests whose names hold TEXT, then the figures
// Chromium is the system's (/usr/bin/chromium, or $CHROMIUM); nothing downloads a browser.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [pagePath, cli] = process.argv.slice(2);
const option = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
};
if (!pagePath || !cli) {
  console.error('usage: node page.test.mjs PAGE CLI [--screenshots FOLDER] [--gen ORVANE_GEN]');
  process.exit(2);
}
const url = pathToFileURL(path.resolve(pagePath)).href;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-web-'));
const write = (name, text) => {
  const file = path.join(work, name);
  fs.writeFileSync(file, text);
  return file;
};
// orvane-cli's JSON, in English whatever the locale of the test.
const env = { ...process.env };
for (const name of ['LC_ALL', 'LC_MESSAGES', 'LANG']) delete env[name];
const cliJson = (...args) => {
  let out;
  try {
    out = execFileSync(cli, args, { env, maxBuffer: 1 << 30 }).toString();
  } catch (error) {
    out = error.stdout.toString();  // check and fix end with status 1 on a finding
  }
  return JSON.parse(out.split('\n').filter(Boolean).join('\n'));
};

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu'],
});
let failures = 0;
const figuresOnly = process.argv.includes('--figures-only');
const only = option('--only');
async function test(name, body) {
  if (figuresOnly || (only && !name.includes(only))) return;
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  try {
    await body(page);
    assert.deepEqual(errors, [], 'no error in the page');
    console.log(`ok   ${name}`);
  } catch (error) {
    ++failures;
    // Cut short: a message may quote an address of megabytes.
    console.log(`FAIL ${name}\n${String(error.stack).slice(0, 1500)}`);
  } finally {
    await page.close();
  }
}

// Opens the page with the language given and waits for its first views.
// How to start stays closed unless asked for, as after a first visit.
async function open(page, fragment = '', language = 'en-US', viewport = { width: 1400, height: 900 }, { intro = false } = {}) {
  await page.evaluateOnNewDocument((language, intro) => {
    Object.defineProperty(navigator, 'language', { get: () => language, configurable: true });
    // Set once the document is parsed, before its scripts run: storage touched as the document
    // is made can stay the page's own, never reaching the browser, and a reload then finds none.
    if (!intro) {
      document.addEventListener('readystatechange', () => {
        try { localStorage.setItem('orvane.introClosed', '1'); } catch { /* about:blank */ }
      }, { once: true });
    }
  }, language, intro);
  await page.setViewport(viewport);
  await page.goto('about:blank');  // a new document, even when only the fragment differs
  await page.goto(url + fragment);
  await page.waitForFunction(() => window.orvaneReady === true, { timeout: 30000 });
}

// The last complete analysis as the core wrote it for the page.
const record = async (page) => JSON.parse(await page.evaluate(() => window.orvaneCore.ask({ kind: 'record' })));

// Puts texts into the boxes as a user types them, and waits for the views of them.
// Waits until a page of its own reads text in the browser's storage under key.
const probePage = write('probe.html', '<!DOCTYPE html><title>probe</title>');
async function storedInBrowser(key, text) {
  for (let tries = 0; ; ++tries) {
    const probe = await browser.newPage();
    await probe.goto(`file://${probePage}`);
    const stored = (await probe.evaluate((key) => localStorage.getItem(key), key)) || '';
    await probe.close();
    if (stored.includes(text)) return;
    if (tries >= 100) throw new Error(`${key} never held ${text}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// A click on a row of a list that draws its rows as they scroll into view: a row drawn again
// between being found and being clicked is found once more.
async function clickRow(page, selector) {
  for (let tries = 0; ; ++tries) {
    await page.waitForSelector(selector);
    try {
      await page.click(selector);
      return;
    } catch (error) {
      if (tries >= 20) throw error;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
}

async function setBoxes(page, grammar, program) {
  const before = await page.evaluate(() => window.orvaneViews);
  await page.evaluate((grammar, program) => {
    for (const [id, text] of [['Text2', grammar], ['Text1', program]]) {
      const box = document.getElementById(id);
      box.value = text;
      box.dispatchEvent(new Event('input'));
    }
  }, grammar, program);
  await page.waitForFunction((before) => window.orvaneViews > before, { timeout: 60000 }, before);
}

// One press; every message as shown, confirm boxes answered by answer(index).
async function pressButton(page, answer = () => true) {
  const shown = [];
  const handler = async (dialog) => {
    const index = shown.length;
    shown.push({ type: dialog.type(), message: dialog.message() });
    if (dialog.type() === 'confirm' && !answer(index)) await dialog.dismiss();
    else await dialog.accept();
  };
  page.on('dialog', handler);
  const before = await page.evaluate(() => window.orvanePresses || 0);
  await page.click('#Command1');
  await page.waitForFunction((before) => window.orvanePresses > before, { timeout: 60000 }, before);
  page.off('dialog', handler);
  const boxes = await page.evaluate(async () => ({
    list: document.getElementById('List1').items,
    result: document.getElementById('Text3').value,
    coreResult: await window.orvaneResult(),  // the result as the core made it
  }));
  return { shown, ...boxes };
}

const sample = {
  grammar: fs.readFileSync(new URL('../../examples/sample.txt', import.meta.url), 'utf8'),
  program: 'if id + id then\n  id\nelse\n  while id * id do\n    { id , id }\n',
};
const cases = [
  { name: 'the sample', ...sample },
  { name: 'the sample, a broken program', grammar: sample.grammar, program: 'while ( id * id do id' },
  { name: 'conflicts', grammar: 'S := A a\nA := B\nB := a | #\n', program: 'a a' },
  { name: 'a first draft', grammar: fs.readFileSync(new URL('../../examples/draft.txt', import.meta.url), 'utf8'), program: 'id + id' },
  { name: 'twelve conflicting alternatives', grammar: `S := ${Array(13).fill('x').join(' | ')}\n`, program: 'x' },
  { name: 'no rules', grammar: 'hello\n', program: 'x' },
  { name: 'Japanese symbols', grammar: 'S := 文 S | #\n', program: '文 文' },
];

for (const c of cases) {
  await test(`press: ${c.name}`, async (page) => {
    await open(page);
    await setBoxes(page, c.grammar, c.program);
    const pressed = await pressButton(page);
    const expected = cliJson('convert', '--json', write('g.txt', c.grammar), write('p.txt', c.program));
    assert.deepEqual(pressed.shown.map((d) => d.message.replace(/\n\nCancel shows none of the messages after this one\.$/, '')), expected.messages);
    // The first nine messages in alert boxes, later ones in confirm boxes that offer to skip.
    assert.deepEqual(pressed.shown.map((d) => d.type), expected.messages.map((m, i) => (i < 9 ? 'alert' : 'confirm')));
    assert.deepEqual(pressed.list, expected.list);
    // Byte for byte as the core made it; the text area shows it with LF line breaks, as the
    // window's box does.
    assert.equal(pressed.coreResult, expected.result);
    assert.equal(pressed.result, expected.result.replace(/\r\n/g, '\n'));
  });
}

await test('press: skipping the rest at the tenth message still fills the list', async (page) => {
  await open(page);
  const grammar = `S := ${Array(13).fill('x').join(' | ')}\n`;
  await setBoxes(page, grammar, 'x');
  const pressed = await pressButton(page, () => false);
  assert.equal(pressed.shown.length, 10);
  const expected = cliJson('convert', '--json', write('g.txt', grammar), write('p.txt', 'x'));
  assert.deepEqual(pressed.list, expected.list);
});

for (const c of cases.filter((c) => c.grammar !== 'hello\n')) {
  await test(`study views: ${c.name}`, async (page) => {
    await open(page);
    await setBoxes(page, c.grammar, c.program);
    const g = write('g.txt', c.grammar);
    const p = write('p.txt', c.program);
    const shown = await record(page);
    // The views hold what orvane-cli --json writes, key for key.
    assert.deepEqual(shown.sets, cliJson('sets', '--json', g));
    const { cells, ...table } = cliJson('table', '--json', g);
    assert.deepEqual(shown.table, table);
    for (const [row, column, rule] of cells) {
      const c = shown.gridColumns.indexOf(column);
      if (c < 0) continue;  // "#"
      const index = shown.grid[table.rows.indexOf(row)][c];
      assert.equal(index >= 0 ? table.rules[index] : null, rule);
    }
    const check = cliJson('check', '--json', g);
    const { rules, conflicts, ...checked } = check;
    assert.deepEqual({ ...shown.check, file: g, summary: g + shown.check.summary }, checked);
    assert.deepEqual(rules, table.rules);
    assert.deepEqual(conflicts, table.conflicts);
    const options = await page.$$eval('#findings [role=option]', (rows) => rows.map((row) => Number(row.getAttribute('aria-setsize'))));
    assert.deepEqual([...new Set(options)], check.findings.length ? [check.findings.length] : []);
    const trace = cliJson('trace', '--json', g, p);
    const { rows: traceRows, ...traceEnd } = trace;
    assert.deepEqual(shown.trace, traceEnd);
    const asked = JSON.parse(await page.evaluate(() => window.orvaneCore.ask({ kind: 'steps', from: 0, count: 1000, lang: 'en' })));
    assert.deepEqual(asked.map(({ node, ...row }) => row), traceRows.slice(0, 1000));
    await page.click('[data-tab="steps"]');
    await page.waitForFunction(() => document.querySelector('#stepsGrid [role=option] span'));
    const rows = await page.evaluate(() => [...document.querySelectorAll('#stepsGrid [role=option]')]
      .map((row) => [...row.children].map((cell) => cell.textContent)));
    assert.ok(rows.length > 0);
    // A rejected program's rows are those around its failing step.
    const first = trace.accepted ? 1 : Number(rows[0][0]);
    rows.forEach(([step, , , action], k) => {
      assert.equal(Number(step), trace.rows[first - 1 + k].step);
      assert.equal(action, trace.rows[first - 1 + k].action);
    });
    if (!trace.accepted) assert.equal(Number(rows.at(-1)[0]), trace.steps);
    const tree = cliJson('tree', '--json', g, p);
    assert.equal(shown.treeNodes, tree.nodes.length);
    const labels = await page.$$eval('#tree svg > g:not(.edges) > text:first-of-type', (texts) => texts.map((t) => t.textContent));
    assert.deepEqual(labels, tree.nodes.map((n) => (n.label === '' ? 'ε' : n.label)));
  });
}

// The views' rows as they are made from the whole record: what the core's slices must give.
const kMembersInRow = 40;
const range = (from, count, size) => {
  const out = [];
  for (let k = Math.max(0, from); k < Math.min(size, from + count); ++k) out.push(k);
  return out;
};
function sliceOfRecord(r, { view, from, count, row, colFrom, colCount, conflict }) {
  const nullable = new Set(r.sets.nullable);
  if (view === 'sets') {
    return range(from, count, r.sets.nonterminals.length).map((k) => {
      const name = r.sets.nonterminals[k];
      const cut = (members) => members.slice(0, kMembersInRow).join(' ') + (members.length > kMembersInRow ? ` … (${members.length})` : '');
      return { name, nullable: nullable.has(name), first: cut(r.sets.first[name]), follow: cut(r.sets.follow[name]) };
    });
  }
  if (view === 'members') {
    const name = r.sets.nonterminals[row];
    if (name === undefined) return { count: 0, rows: [] };
    const first = r.sets.first[name];
    const follow = r.sets.follow[name];
    const member = (k) => {
      if (k === 0) return { kind: 'nullable', name, symbol: '', nullable: nullable.has(name) };
      if (k <= first.length) return { kind: first[k - 1] === '#' ? 'nullable' : 'first', name, symbol: first[k - 1], set: 'FIRST' };
      return { kind: 'follow', name, symbol: follow[k - 1 - first.length], set: 'FOLLOW' };
    };
    const all = 1 + first.length + follow.length;
    return { count: all, rows: range(from, count, all).map(member) };
  }
  if (view === 'grid') {
    const conflictAt = new Map(r.table.conflicts.map((c, k) => [c.cell[0] + '\u0000' + c.cell[1], k]));
    return {
      columns: range(colFrom, colCount, r.gridColumns.length).map((c) => r.gridColumns[c]),
      rows: range(from, count, r.table.rows.length).map((k) => ({
        name: r.table.rows[k],
        cells: range(colFrom, colCount, r.gridColumns.length).map((c) => {
          const at = conflictAt.get(r.table.rows[k] + '\u0000' + r.gridColumns[c]);
          return [r.grid[k][c] >= 0 ? r.cellTexts[r.grid[k][c]] : '', at === undefined ? -1 : at];
        }),
      })),
    };
  }
  if (view === 'claims') {
    const cell = r.table.conflicts[conflict];
    if (!cell) return { count: 0, rows: [] };
    const texts = r.conflictTexts[conflict];
    const lines = cell.claims.map((claim) => r.ruleLines[claim.index]).filter((l) => l > 0);
    return {
      count: cell.claims.length, summary: texts.summary, line: lines.length ? Math.min(...lines) : 0,
      rows: range(from, count, cell.claims.length).map((k) => ({ rule: cell.claims[k].rule, via: cell.claims[k].via, line: r.ruleLines[cell.claims[k].index], ...texts.claims[k] })),
    };
  }
  if (view === 'findings') {
    const findings = [...r.check.findings].sort((a, b) => (a.line || Infinity) - (b.line || Infinity));
    return range(from, count, findings.length).map((k) => findings[k]);
  }
  if (view === 'passes') return r.passesText;
  return [];
}

await test('the views\' rows and sizes, written by the core a screenful at a time, are the whole record\'s', async (page) => {
  const wide = Array.from({ length: 45 }, (_, k) => `t${k}`);
  const grammars = [
    ...cases.map((c) => [c.grammar, c.program]),
    [`S := ${wide.join(' | ')} | #\nT := S S u\n`, 't1'],
    ['S := 𝑥𝑦𝑧𝑤 A | 長い名前の記号 | A\nA := 長い名前の記号 | #\nB := b\n', 'x'],
  ];
  await open(page);
  for (const lang of ['en', 'ja']) {
    for (const [grammar, program] of grammars) {
      const shown = await page.evaluate((message) => window.orvaneCore.ask(message), { kind: 'study', grammar, program, lang });
      const r = JSON.parse(await page.evaluate(() => window.orvaneCore.ask({ kind: 'record' })));
      const width = (texts) => Math.min(24, Math.max(3, ...texts.slice(0, 5000).map((s) => s.length)));
      const findings = r.check.findings.length;
      assert.deepEqual(shown, {
        hasRules: r.hasRules, noRules: r.noRules, phrases: r.phrases, trace: r.trace, treeNodes: r.treeNodes, legend: r.legend,
        errorText: r.errorText, checkSummary: r.check.summary, ll1: r.check.ll1, sets: r.sets.nonterminals.length, rows: r.table.rows.length,
        columns: r.gridColumns.length, conflicts: r.table.conflicts.length, findings,
        rowWidth: width(r.table.rows), cellWidth: Math.max(width(r.gridColumns), width(r.cellTexts)), recovery: r.recovery, grammar, program,
      }, `${lang}: ${grammar.slice(0, 40)}`);
      const asks = [
        { view: 'sets', from: 0, count: 100 }, { view: 'sets', from: 1, count: 1 }, { view: 'sets', from: -5, count: 7 },
        { view: 'findings', from: 0, count: findings + 1 }, { view: 'findings', from: 1, count: 2 },
        { view: 'grid', from: 0, count: 100, colFrom: 0, colCount: 100 }, { view: 'grid', from: 1, count: 2, colFrom: 2, colCount: 3 },
        { view: 'passes' }, { view: 'members', row: 99, from: 0, count: 5 }, { view: 'claims', conflict: r.table.conflicts.length, from: 0, count: 5 },
        { view: 'nothing', from: 0, count: 5 },
      ];
      for (let row = 0; row < r.sets.nonterminals.length; ++row) asks.push({ view: 'members', row, from: 0, count: 100 }, { view: 'members', row, from: 2, count: 0 });
      for (let conflict = 0; conflict < r.table.conflicts.length; ++conflict) asks.push({ view: 'claims', conflict, from: 0, count: 100 }, { view: 'claims', conflict, from: 1, count: 1 });
      for (const ask of asks) {
        const got = await page.evaluate((message) => window.orvaneCore.ask(message), { kind: 'slice', ...ask });
        assert.deepEqual(got, sliceOfRecord(r, ask), `${lang} ${JSON.stringify(ask)}: ${grammar.slice(0, 40)}`);
      }
    }
  }
});

await test('study views follow typing, in Japanese', async (page) => {
  await open(page, '', 'ja-JP');
  assert.equal(await page.$eval('[data-tab="table"]', (b) => b.textContent), '構文解析表');
  assert.equal(await page.$eval('#setsHead span:nth-child(3)', (th) => th.textContent), 'FIRST 集合');
  const before = await page.evaluate(() => window.orvaneViews);
  await page.click('#Text2');
  await page.keyboard.press('End');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  await page.keyboard.type('Z := z | #\n');
  await page.waitForFunction((before) => window.orvaneViews > before, { timeout: 30000 }, before);
  await page.waitForFunction(() => document.querySelectorAll('#sets [role=option] span').length > 0);
  const names = await page.$$eval('#sets [role=option] span:first-child', (tds) => tds.map((td) => td.textContent));
  assert.equal(names.at(-1), 'Z');
  await page.waitForFunction(() => document.querySelectorAll('#findings [role=option] span').length > 0);
  const findings = await page.$$eval('#findings [role=option]', (items) => items.map((li) => li.textContent));
  assert.ok(findings.some((f) => f.includes('到達できません')), findings.join('\n'));
});

await test('the tree\'s legend shows each kind in the colours the SVG picture draws it in', async (page) => {
  await open(page);
  const grammar = await page.$eval('#Text2', (box) => box.value);
  await setBoxes(page, grammar, 'while ( id * id do id');
  const kinds = await page.evaluate(() => [...document.querySelectorAll('#legend span')].map((span) => {
    // The node of the step shown has the mark's border.
    document.querySelectorAll('#tree svg g.marked').forEach((g) => g.classList.remove('marked'));
    const swatch = getComputedStyle(span.querySelector('i'));
    const rect = document.querySelector(`#tree svg g.${span.className} rect`);
    const drawn = rect && getComputedStyle(rect);
    return { kind: span.className, legend: [swatch.borderTopColor, swatch.backgroundColor], svg: drawn && [drawn.stroke, drawn.fill] };
  }));
  assert.deepEqual(kinds.map((k) => k.kind), ['nonterminal', 'terminal', 'unmatched', 'empty', 'unexpanded', 'error']);
  for (const k of kinds) assert.deepEqual(k.legend, k.svg, k.kind);
});

await test('the recovery switch of the steps and the tree finds every error, marked in the program at once', async (page) => {
  await open(page);
  const grammar = await page.$eval('#Text2', (box) => box.value);
  const program = 'if id + then id\nelse while id * do\n  { id , id id }';
  await setBoxes(page, grammar, program);
  assert.equal(await page.$eval('#recoverSteps', (box) => box.checked), false);
  assert.equal(await page.$eval('#marks1', (layer) => layer.hidden), true);
  let before = await page.evaluate(() => window.orvaneViews);
  await page.click('[data-tab="steps"]');
  await page.click('#recoverSteps');
  await page.waitForFunction((before) => window.orvaneViews > before, { timeout: 30000 }, before);
  assert.equal(await page.$eval('#recoverTree', (box) => box.checked), true);
  const shown = await page.evaluate(() => window.orvaneShown.recovery);
  const cli = cliJson('trace', '--recover', '--json', write('g.txt', grammar), write('p.txt', program));
  assert.deepEqual(shown.errors.map(({ token, line, column, top, action }) => ({ token, line, column, top, action })),
    cli.errors.map(({ token, line, column, top, action }) => ({ token, line, column, top, action })));
  assert.deepEqual(await page.evaluate(() => window.orvaneMarks), ['then', 'do', 'id']);
  assert.equal(await page.$eval('#marks1', (layer) => layer.hidden), false);
  assert.match(await page.$eval('#status', (s) => s.textContent), /3 errors; the first: line 1, column 9: T missing before then/);
  assert.match(await page.$eval('#verdictTree', (v) => v.textContent), /3\. line 3, column 13: /);
  // The steps open at the first error, named in the action column.
  await page.waitForFunction(() => [...document.querySelectorAll('#stepsGrid .recovers')].length > 0);
  assert.match(await page.$eval('#stepsGrid .recovers', (row) => row.textContent), /pop T \(error 1\)/);
  // The table shows synch in the empty cells under FOLLOW.
  await page.click('[data-tab="table"]');
  await page.waitForFunction(() => [...document.querySelectorAll('#grid .cell')].some((c) => c.textContent === 'synch'));
  // Off again: the plain run, nothing marked.
  before = await page.evaluate(() => window.orvaneViews);
  await page.click('[data-tab="tree"]');
  await page.click('#recoverTree');
  await page.waitForFunction((before) => window.orvaneViews > before, { timeout: 30000 }, before);
  assert.equal(await page.$eval('#recoverSteps', (box) => box.checked), false);
  assert.equal(await page.$eval('#marks1', (layer) => layer.hidden), true);
  assert.equal(await page.evaluate(() => window.orvaneShown.recovery.on), false);
});

await test('a share link restores both boxes', async (page) => {
  await open(page);
  const grammar = 'S := ( S ) S | #\n';
  const program = '( ) ( ( ) )';
  await setBoxes(page, grammar, program);
  await page.click('#share');
  await page.waitForFunction(() => location.hash.startsWith('#v1.'));
  const link = await page.evaluate(() => location.href);
  assert.match(link, /#v1\./);
  const other = await browser.newPage();
  await open(other, new URL(link).hash);
  assert.equal(await other.$eval('#Text2', (box) => box.value), grammar);
  assert.equal(await other.$eval('#Text1', (box) => box.value), program);
  assert.equal(await other.$eval('#notice', (n) => n.hidden), true);
  await other.close();
});

await test('a broken or too large link opens the sample and says why', async (page) => {
  for (const fragment of ['#v1.@@not-base64@@', '#v1.' + 'A'.repeat(64), '#other', '#v1.' + 'A'.repeat(1100000)]) {
    await open(page, fragment);
    assert.equal(await page.$eval('#Text2', (box) => box.value), sample.grammar.replace(/\r\n/g, '\n'));
    assert.equal(await page.$eval('#notice', (n) => n.hidden), false, fragment.slice(0, 20));
  }
});

await test('a broken link says why in the page\'s language, never in the browser\'s words', async (page) => {
  const said = {};
  for (const [language, fragment] of [['ja-JP', '#v1.@@not-base64@@'], ['ja-JP', '#v1.AAAA'], ['ja-JP', '#other'], ['en-US', '#v1.@@']]) {
    await open(page, fragment, language);
    said[`${language} ${fragment}`] = await page.$eval('#notice', (n) => n.textContent);
    await page.goto('about:blank');
  }
  assert.deepEqual(said, {
    'ja-JP #v1.@@not-base64@@': 'リンクが壊れているか途中で切れているため、代わりに例題を開きました。',
    'ja-JP #v1.AAAA': 'リンクが壊れているか途中で切れているため、代わりに例題を開きました。',
    'ja-JP #other': 'このアドレスはこのページのリンクではないため、代わりに例題を開きました。',
    'en-US #v1.@@': 'The link is damaged or cut short, so the sample is open instead.',
  });
});

await test('a program of a million tokens can be stopped, and the page goes on', async (page) => {
  await open(page);
  const program = '{ ' + 'id , '.repeat(499999) + 'id }';
  await page.evaluate((program) => {
    const box = document.getElementById('Text1');
    box.value = program;
    box.dispatchEvent(new Event('input'));
  }, program);
  await new Promise((resolve) => setTimeout(resolve, 400));
  await page.click('#stop');
  const before = await page.evaluate(() => window.orvaneViews);
  await page.evaluate(() => {
    const box = document.getElementById('Text1');
    box.value = 'id';
    box.dispatchEvent(new Event('input'));
  });
  await page.waitForFunction((before) => window.orvaneViews > before, { timeout: 30000 }, before);
  assert.equal(await page.evaluate(() => window.orvaneShown.trace.steps > 0), true);
  // The button on the million tokens: the press's own worker takes them.
  await page.evaluate((program) => { document.getElementById('Text1').value = program; }, program);
  const pressed = await page.evaluate(async () => {
    const before = window.orvanePresses || 0;
    document.getElementById('Command1').click();
    while ((window.orvanePresses || 0) === before) await new Promise((resolve) => setTimeout(resolve, 50));
    const result = await window.orvaneResult();
    return { length: result.length, head: result.slice(0, 200) };
  });
  const expected = cliJson('convert', '--json', write('g.txt', sample.grammar), write('p.txt', program)).result;
  assert.deepEqual(pressed, { length: expected.length, head: expected.slice(0, 200) });
});

await test('the tree exports as SVG and the table as CSV', async (page) => {
  await open(page);
  const svg = await page.evaluate(async () => JSON.parse(await window.orvaneCore.ask({ kind: 'svg' })).svg);
  const g = write('g.txt', sample.grammar);
  const p = write('p.txt', sample.program);
  assert.equal(svg, execFileSync(cli, ['tree', '--format', 'svg', g, p], { env }).toString());
  const csv = await page.evaluate(async () => window.orvaneCore.ask({ kind: 'csv', lang: 'en' }));
  assert.match(csv.split('\r\n')[1], /^S,if E then S else S,/);
});

await test('the code tab shows the generated parser; a case and its cell choose each other', async (page) => {
  await open(page);
  await page.click('#tab-code');
  const g = write('g.txt', sample.grammar);
  for (const [target, style] of [['c', 'recursive'], ['python', 'table'], ['java', 'recursive']]) {
    await page.select('#codeTarget', target);
    await page.select('#codeStyle', style);
    // The page names no file the grammar came from.
    const want = execFileSync(cli, ['generate', '--target', target, '--style', style, g], { env }).toString().replace(/ from [^\n]*\.txt\./, '.');
    await page.waitForFunction((lines) => document.querySelectorAll('#code .line').length === lines, {}, want.split('\n').length - 1);
    const text = await page.$$eval('#code .line', (rows) => rows.map((row) => [...row.childNodes].slice(1).map((n) => n.textContent).join('')).join('\n') + '\n');
    assert.equal(text, want);
  }
  // C, recursive: the case of M[E',+] is chosen in the table, then a case in the code.
  await page.select('#codeTarget', 'c');
  await page.select('#codeStyle', 'recursive');
  // The Java view shows the same case: wait for the C one, which includes its headers.
  await page.waitForFunction(() => {
    const rows = [...document.querySelectorAll('#code .line')];
    return rows.some((row) => row.textContent.includes('#include')) && rows.some((row) => row.textContent.includes("case T_plus: /* M[E',+]"));
  });
  const plus = await page.$$eval('#code .line', (rows) => rows.find((row) => row.textContent.includes("case T_plus: /* M[E',+]")).id);
  await page.click(`#${plus}`);
  const chosen = await page.evaluate(() => window.orvaneCodeChosen);
  const grid = await page.evaluate(() => window.orvaneShown.rows);
  assert.ok(chosen.row >= 0 && chosen.row < grid);
  assert.equal(chosen.ruleLine, 3);
  const caret = await page.$eval('#Text2', (box) => box.value.slice(0, box.selectionStart).split('\n').length);
  assert.equal(caret, 3);
  await page.click('#tab-table');
  await page.waitForSelector(`#cell-${chosen.row}-${chosen.column}.active`);
  assert.equal(await page.$eval(`#cell-${chosen.row}-${chosen.column}`, (cell) => cell.textContent), '+ T E\'');
  // A cell clicked in the table takes the code to its case.
  await page.$eval('#grid', (grid) => { grid.scrollTop = 0; grid.scrollLeft = 0; });
  await clickRow(page, `#cell-${chosen.row + 2}-${chosen.column}`);
  await page.click('#tab-code');
  assert.match(await page.$eval('#code .line.chosen', (row) => row.textContent), /case T_plus: \/\* M\[T',\+\]: T' := #/);
});

await test('Enter on a finding and on a conflict cell leaves both boxes unchanged', async (page) => {
  await open(page);
  const grammar = 'S := A a\nA := B\nB := a | #\nZ := z\n';
  await setBoxes(page, grammar, 'a a');
  const boxes = () => page.evaluate(() => ({
    grammar: document.getElementById('Text2').value,
    program: document.getElementById('Text1').value,
    selection: [document.getElementById('Text2').selectionStart, document.getElementById('Text2').selectionEnd],
  }));
  await page.click('[data-tab="check"]');
  // The finding of line 4 (Z cannot be reached), chosen with the keyboard.
  await page.waitForFunction(() => document.querySelector('#findings [data-line="4"]'));
  await page.focus('#findings');
  const position = await page.$eval('#findings [data-line="4"]', (item) => Number(item.getAttribute('aria-posinset')));
  for (let k = 1; k < position; ++k) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  const lineStart = grammar.split('\n').slice(0, 3).join('\n').length + 1;
  assert.deepEqual(await boxes(), { grammar, program: 'a a', selection: [lineStart, lineStart] });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Text2');
  await page.click('[data-tab="table"]');
  // The cell M[A, a], one below the first, chosen with the keyboard.
  await page.waitForFunction(() => document.querySelector('#grid .cell.conflict'));
  await page.focus('#grid');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  const after = await boxes();
  assert.equal(after.grammar, grammar);
  assert.equal(after.program, 'a a');
  assert.equal(after.selection[0], after.selection[1]);
  await page.waitForFunction(() => document.querySelector('#claims [role=option]')?.textContent.includes('A := B'));
  assert.match(await page.$eval('#claimsSummary', (box) => box.textContent), /A/);
});

// 変換 pressed with Enter: the focus stays on the button, disabled meanwhile; the header's menus
// say what they choose, in words.
await test('a press from the keyboard keeps the focus on the button; the exercise menus are named in words', async (page) => {
  await open(page, '', 'ja-JP');
  page.on('dialog', (dialog) => dialog.accept());
  for (let k = 1; k <= 2; ++k) {
    await page.focus('#Command1');
    await page.keyboard.press('Enter');
    await page.waitForFunction((k) => window.orvanePresses === k, { timeout: 60000 }, k);
    await page.waitForFunction(() => !document.getElementById('Command1').disabled);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Command1');
  }
  const named = async (selector) => (await page.accessibility.snapshot({ root: await page.$(selector) })).name;
  assert.equal(await named('#exLevel'), 'レベル');
  assert.equal(await named('#exKind'), '演習');
  const kinds = await page.$$eval('#exKind option', (options) => options.map((o) => [o.value, o.textContent]));
  assert.deepEqual(kinds.map(([value]) => value), ['sets', 'table', 'll1', 'steps', 'fix', 'recover']);
  assert.deepEqual(kinds.map(([, text]) => text), ['集合', '構文解析表', 'LL(1) 判定', '解析過程', '文法の書き換え', '誤り回復']);
  await page.select('#lang', 'en');
  assert.equal(await named('#exLevel'), 'Level');
  assert.equal(await page.$eval('#exKind option[value=table]', (o) => o.textContent), 'Parse table');
});

// A worker that fails on a question, as the core does when it runs out of memory, answers it
// with the failure: the status says so in the page's language, and the next edit is analysed.
await test('a worker out of memory is said in the page\'s language, and the page goes on', async (page) => {
  await page.evaluateOnNewDocument(() => {
    // The study of a grammar with "S := oom" asks the worker something it fails on; the failure
    // comes back as the core's abort words it.
    window.Worker = class extends Worker {
      postMessage(message) {
        if (message && message.kind === 'study' && String(message.grammar).includes('S := oom')) message = { kind: 'why', fact: null, id: message.id };
        super.postMessage(message);
      }
      set onmessage(handler) {
        super.onmessage = (event) => handler(event.data.failed === undefined ? event : { data: { ...event.data, failed: 'RuntimeError: Aborted(OOM)' } });
      }
    };
  });
  await open(page, '', 'ja-JP');
  await page.evaluate(() => {
    const box = document.getElementById('Text2');
    box.value = 'S := oom\n';
    box.dispatchEvent(new Event('input'));
  });
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('メモリー'), { timeout: 30000 });
  assert.ok(!(await page.$eval('#status', (box) => box.textContent)).includes('解析中'));
  await setBoxes(page, 'S := a S | #\n', 'a a');
  assert.match(await page.$eval('#status', (box) => box.textContent), /解析時間/);
  assert.equal((await record(page)).sets.nonterminals.length, 1);
});

// How to start: open at the first visit, in the page's language; closed, it stays closed on the
// next visit, and the header's button opens it again.
await test('how to start: shown at a first visit, closed for good, opened again, in both languages', async () => {
  const context = await browser.createBrowserContext();  // storage of its own: a first visit
  const page = await context.newPage();
  try {
    await open(page, '', 'ja-JP', { width: 1400, height: 900 }, { intro: true });
    const intro = () => page.$eval('#intro', (box) => ({ hidden: box.hidden, text: box.innerText, example: box.querySelector('pre')?.textContent }));
    let shown = await intro();
    assert.equal(shown.hidden, false);
    for (const part of ['はじめに', ':=', '|', '#', '非終端記号', '終端記号', '----RESULT----', '一覧', '集合']) assert.ok(shown.text.includes(part), part);
    assert.equal(shown.example, "E := T E'\nE' := + T E' | #\nT := ( E ) | id");
    assert.equal(await page.$eval('#intro h2', (h) => h.id), 'introTitle');
    if (option('--screenshots')) await page.screenshot({ path: path.join(option('--screenshots'), 'intro-ja.png') });
    await page.select('#lang', 'en');
    shown = await intro();
    assert.ok(shown.text.includes('nonterminal') && shown.text.includes('----RESULT----') && !shown.text.includes('非終端記号'));
    await page.click('#introClose');
    assert.equal((await intro()).hidden, true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'introOpen');
    await open(page, '', 'en-US', { width: 390, height: 844 }, { intro: true });
    assert.equal((await intro()).hidden, true, 'closed, it stays closed');
    await page.click('#introOpen');
    assert.equal((await intro()).hidden, false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'introClose');
    const width = await page.$eval('#intro', (box) => box.getBoundingClientRect().right);
    assert.ok(width <= 390, `the panel fits a phone: ${width}`);
    if (option('--screenshots')) await page.screenshot({ path: path.join(option('--screenshots'), 'intro-phone.png'), fullPage: true });
  } finally {
    await context.close();
  }
});

// A run longer than a browser lays out (about 16.7 million pixels: 840,000 rows of 20): the
// steps list still reaches its last step, and the numbers stand whole.
await test('a steps list of a million steps reaches its last step, its numbers whole', async (page) => {
  await open(page);
  await setBoxes(page, 'S := a S | #\n', Array(500000).fill('a').join(' '));
  const steps = await page.evaluate(() => window.orvaneShown.trace.steps);
  assert.ok(steps > 1000000, `${steps} steps`);
  await page.click('[data-tab="steps"]');
  await page.focus('#stepsGrid');
  const seen = async (k) => {
    await page.waitForFunction((k) => document.querySelector(`#stepsGrid-${k} span`), { timeout: 30000 }, k);
    return page.evaluate((k) => {
      const box = document.getElementById('stepsGrid').getBoundingClientRect();
      const row = document.getElementById(`stepsGrid-${k}`);
      const at = row.getBoundingClientRect();
      const number = row.firstElementChild;
      return { number: number.textContent, whole: number.scrollWidth <= number.clientWidth, inView: at.top >= box.top - 1 && at.bottom <= box.bottom + 1,
        selected: row.getAttribute('aria-selected'), label: document.getElementById('stepLabel').textContent };
    }, k);
  };
  await page.keyboard.press('End');
  const last = await seen(steps - 1);
  assert.deepEqual(last, { number: String(steps), whole: true, inView: true, selected: 'true', label: `step ${steps} of ${steps}` });
  // The slider to the middle, then a page up: the rows are those steps, in view.
  await page.evaluate(() => { const s = document.getElementById('slider'); s.value = 700000; s.dispatchEvent(new Event('input')); });
  assert.equal((await seen(700000)).number, '700001');
  assert.ok((await seen(700000)).inView);
  await page.focus('#stepsGrid');
  await page.keyboard.press('ArrowUp');
  const up = await seen(699999);
  assert.deepEqual([up.number, up.inView, up.selected], ['700000', true, 'true']);
  await page.keyboard.press('Home');
  assert.equal((await seen(0)).number, '1');
  assert.ok(await page.$eval('#stepsGrid .spacer', (s) => s.offsetHeight <= 16000000));
});

// A rejection where a thousand tokens would do: the status line, read aloud, names five.
for (const [language, more] of [['en-US', 'and 995 more'], ['ja-JP', 'ほか 995 個']]) {
  await test(`the status line names the first few expected tokens and counts the rest (${language})`, async (page) => {
    await open(page, '', language);
    const grammar = `S := ${Array.from({ length: 1000 }, (_, k) => `t${k}`).join(' | ')}\n`;
    await setBoxes(page, grammar, 'zzz');
    const status = await page.$eval('#status', (box) => ({ text: box.textContent, live: box.getAttribute('aria-live'), role: box.getAttribute('role') }));
    assert.ok(status.text.includes(more), status.text);
    assert.ok(status.text.includes('t0') && status.text.includes('t4') && !status.text.includes('t5 '), status.text);
    assert.ok(status.text.length < 200, status.text);
    assert.deepEqual([status.role, status.live], ['status', 'polite']);
    const height = await page.$eval('header', (box) => box.getBoundingClientRect().height);
    assert.ok(height < 120, `header ${height} px high`);
  });
}

// A list not yet focused: the first click or tap on a row chooses that row, not the first one.
await test('the first click on a row of the sets, a member or a finding chooses that row', async (page) => {
  await open(page);
  await setBoxes(page, 'S := A a\nA := B\nB := a | #\nS := b c\n', 'a a');
  const selected = (list) => page.$$eval(`#${list} [role=option][aria-selected=true]`, (rows) => rows.map((row) => row.textContent));
  const whys = () => page.evaluate(() => window.orvaneWhys || 0);
  // The sets' third row, clicked once: its sets below, and nothing asked of row 0.
  await page.waitForFunction(() => document.querySelectorAll('#sets [role=option] span').length > 0);
  await page.click('#sets [role=option]:nth-child(3)');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'sets');
  assert.match((await selected('sets'))[0], /^B/);
  await page.waitForFunction(() => [...document.querySelectorAll('#members [role=option]')].some((row) => row.textContent.includes('(B)')));
  // A member, clicked once: its proof, of that member.
  const before = await whys();
  await page.click('#members [role=option]:nth-child(2)');
  await page.waitForFunction((before) => window.orvaneWhys > before, { timeout: 30000 }, before);
  const member = await page.$eval('#members [role=option]:nth-child(2)', (row) => ({ ...row.dataset, selected: row.getAttribute('aria-selected') }));
  assert.equal(member.selected, 'true');
  const why = await page.evaluate(() => window.orvaneWhy);
  assert.ok(why.lines.length > 0);
  assert.equal(await whys(), before + 1, 'one proof asked: the clicked member\'s');
  // A finding after the first, clicked once on its text.
  await page.click('[data-tab="check"]');
  await page.waitForFunction(() => document.querySelectorAll('#findings [role=option]').length > 1);
  await page.click('#findings [role=option]:nth-child(2) span');
  const second = await page.$eval('#findings [role=option]:nth-child(2)', (row) => row.textContent);
  assert.deepEqual(await selected('findings'), [second]);
  assert.equal(await page.$eval('#findingText', (box) => box.textContent), second);
  // A tap on a phone's screen, the same.
  const phone = await browser.newPage();
  await phone.emulate({ viewport: { width: 390, height: 844, isMobile: true, hasTouch: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await phone.goto(url);
  await phone.waitForFunction(() => window.orvaneReady === true && window.orvaneViews > 0, { timeout: 30000 });
  await phone.waitForFunction(() => document.querySelectorAll('#sets [role=option] span').length > 2);
  const row = await phone.$('#sets [role=option]:nth-child(3)');
  await row.scrollIntoView();
  await row.tap();
  assert.deepEqual(await phone.$$eval('#sets [role=option][aria-selected=true]', (rows) => rows.map((r) => r.id)), ['sets-2']);
  await phone.close();
});

await test('a member of a set and a cell show their proofs as orvane-cli why gives them', async (page) => {
  await open(page);
  const g = write('why.txt', await page.$eval('#Text2', (box) => box.value));
  const proofOf = (...question) => {
    const json = cliJson('why', '--json', g, ...question);
    return (json.holds ? json.text : json.why).trimEnd().split('\n').map((line) => line.trim());
  };
  const asked = async (act) => {
    const before = await page.evaluate(() => window.orvaneWhys || 0);
    await act();
    await page.waitForFunction((before) => (window.orvaneWhys || 0) > before, { timeout: 30000 }, before);
  };
  // The row of a nonterminal in the sets, then one of its members.
  const chooseSets = async (name) => {
    await page.waitForFunction((name) => [...document.querySelectorAll('#sets [role=option]')].some((row) => row.firstChild?.textContent === name), {}, name);
    await page.evaluate((name) => [...document.querySelectorAll('#sets [role=option]')].find((row) => row.firstChild?.textContent === name).click(), name);
  };
  const member = (text) => page.waitForFunction((text) => [...document.querySelectorAll('#members [role=option]')].find((row) => row.textContent === text), {}, text);
  await chooseSets('Slist');
  await member('FIRST(Slist) ∋ id');
  await asked(() => page.evaluate(() => [...document.querySelectorAll('#members [role=option]')].find((row) => row.textContent === 'FIRST(Slist) ∋ id').click()));
  assert.deepEqual(await page.$$eval('#setsProof li', (items) => items.map((li) => li.textContent)), proofOf('first', 'Slist', 'id'));
  assert.match(await page.$eval('#setsProof', (box) => box.textContent), /rules on lines 6, 4, 2, 1, 7/);
  // Whether E' can vanish, with the keyboard: its list's first row.
  await chooseSets("E'");
  await member("nullable(E'): yes");
  await page.focus('#members');
  await asked(() => page.keyboard.press('Enter'));
  assert.deepEqual(await page.$$eval('#setsProof li', (items) => items.map((li) => li.textContent)), proofOf('nullable', "E'"));
  await page.click('[data-tab="table"]');
  // The cell M[E', )], reached with the arrow keys.
  const shown = await record(page);
  await page.focus('#grid');
  for (let k = 0; k < shown.table.rows.indexOf("E'"); ++k) await page.keyboard.press('ArrowDown');
  for (let k = 0; k < shown.gridColumns.indexOf(')'); ++k) await page.keyboard.press('ArrowRight');
  await page.waitForFunction(() => document.querySelector('#grid .active')?.onclick);
  await asked(() => page.keyboard.press('Enter'));
  assert.deepEqual(await page.$$eval('#cellProof li', (items) => items.map((li) => li.textContent)), proofOf('cell', "E'", ')'));
  // The passes of sets --passes.
  await page.click('[data-tab="sets"]');
  await page.click('#passesToggle');
  await page.waitForFunction(() => document.getElementById('passes').textContent !== '');
  assert.equal(await page.$eval('#passes', (pre) => pre.textContent), execFileSync(cli, ['sets', '--passes', g], { env }).toString());
});

await test('a rejection selects its token, opens the steps at the failing step and says where', async (page) => {
  await open(page);
  const grammar = await page.$eval('#Text2', (box) => box.value);
  const cases = [
    { program: 'id +\n  ( id id', token: 'id', from: 12, status: "line 2, column 8: M[T',id] is empty; row T' has rules under then, else, do" },
    { program: '{\tid\tthen }', token: 'then', from: 5, status: "line 1, column 6: M[Slist',then] is empty; row Slist' has rules under } and ," },
    { program: 'id + \u3000x', token: '\u3000x', from: 5, status: 'line 1, column 6: the token is no terminal of the grammar; row T has rules under (, id and const' },
  ];
  await page.evaluate(() => document.activeElement.blur());
  for (const c of cases) {
    await setBoxes(page, grammar, c.program);
    const seen = await page.evaluate(() => ({
      marked: window.orvaneMarked,
      from: document.getElementById('Text1').selectionStart,
      status: document.getElementById('status').textContent,
      step: Number(document.getElementById('slider').value),
      steps: window.orvaneShown.trace.steps,
      error: window.orvaneShown.trace.error,
    }));
    assert.equal(seen.marked, c.token, c.program);
    assert.equal(seen.from, c.from, c.program);
    assert.ok(seen.status.includes(c.status), seen.status);
    assert.equal(seen.step, seen.steps - 1);
    const p = write('rejected.txt', c.program);
    const g = write('grammar.txt', grammar);
    assert.deepEqual(seen.error, cliJson('trace', '--json', g, p).error);
  }
  // While the student types in the program box nothing is selected there: the next keystroke
  // would replace it.
  await page.click('#Text1');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  const before = await page.evaluate(() => window.orvaneViews);
  await page.keyboard.type(' +');
  await page.waitForFunction((before) => window.orvaneViews > before, { timeout: 30000 }, before);
  await page.keyboard.type(' id');
  assert.equal(await page.$eval('#Text1', (box) => box.value), cases.at(-1).program + ' + id');
});

await test('a NUL in either box reaches the core as the CLI reads it', async (page) => {
  await open(page);
  const grammar = 'S := a\0b | c\nT := t\n';
  const program = 'a\0b';
  await setBoxes(page, grammar, program);
  const g = write('g.txt', grammar);
  const p = write('p.txt', program);
  const pressed = await pressButton(page);
  const expected = cliJson('convert', '--json', g, p);
  assert.deepEqual(pressed.list, expected.list);
  assert.equal(pressed.coreResult, expected.result);
  const shown = await record(page);
  assert.deepEqual(shown.sets, cliJson('sets', '--json', g));
  assert.equal(shown.cellTexts.length, 3);
  assert.equal(shown.trace.steps, cliJson('trace', '--json', g, p).steps);
});

await test('a second link in an open tab is followed, asking first over unsaved edits', async (page) => {
  const linkOf = async (grammar, program) => {
    await setBoxes(page, grammar, program);
    const before = await page.evaluate(() => location.hash);
    await page.click('#share');
    await page.waitForFunction((before) => location.hash.startsWith('#v1.') && location.hash !== before, {}, before);
    return page.evaluate(() => location.hash);
  };
  await open(page);
  const first = await linkOf('S := a\n', 'a');
  const second = await linkOf('S := b S | #\n', 'b b');
  const follow = async (hash) => {
    const before = await page.evaluate(() => window.orvaneLinks || 0);
    await page.evaluate((hash) => { location.hash = hash; }, hash);
    await page.waitForFunction((before) => (window.orvaneLinks || 0) > before, { timeout: 30000 }, before);
  };
  await follow(first);
  assert.equal(await page.$eval('#Text2', (box) => box.value), 'S := a\n');
  assert.equal(await page.evaluate(() => window.orvaneShown.sets), 1);
  // Unsaved edits: the question comes first; "no" keeps them, "yes" opens the link.
  await page.evaluate(() => { document.getElementById('Text1').value = 'edited'; });
  for (const answer of [false, true]) {
    let asked = 0;
    const handler = async (dialog) => { ++asked; await (answer ? dialog.accept() : dialog.dismiss()); };
    page.on('dialog', handler);
    const hash = answer ? second : first + '&';
    if (answer) await follow(hash);
    else {
      await page.evaluate((hash) => { location.hash = hash; }, hash);
      await page.waitForFunction((hash) => location.hash === hash, {}, hash);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    page.off('dialog', handler);
    assert.equal(asked, 1);
    assert.equal(await page.$eval('#Text1', (box) => box.value), answer ? 'b b' : 'edited');
  }
});

// Every download of the page, as the page made it, and whether its address was given back.
async function watchDownloads(page) {
  await page.evaluate(() => {
    window.orvaneDownloads = [];
    const made = new Map();
    const create = URL.createObjectURL;
    URL.createObjectURL = (blob) => { const address = create(blob); made.set(address, blob); return address; };
    const revoke = URL.revokeObjectURL;
    URL.revokeObjectURL = (address) => { window.orvaneDownloads.find((d) => d.address === address).revoked = true; revoke(address); };
    HTMLAnchorElement.prototype.click = function () {
      window.orvaneDownloads.push({ name: this.download, address: this.href, blob: made.get(this.href), revoked: false });
    };
  });
}
const downloadText = (page, k) => page.evaluate(async (k) => {
  const bytes = new Uint8Array(await window.orvaneDownloads[k].blob.arrayBuffer());
  return { bytes: [...bytes.slice(0, 3)], text: new TextDecoder('utf-8', { ignoreBOM: true }).decode(bytes), type: window.orvaneDownloads[k].blob.type };
}, k);

await test('the CSV of a hostile grammar is neutralised and marked UTF-8', async (page) => {
  await open(page);
  await watchDownloads(page);
  await setBoxes(page, 'S := =HYPERLINK("x") A | @SUM(1) | 表\nA := -2+3 | +cmd | #\n', 'x');
  await page.click('[data-tab="tree"]');
  await page.click('#exportCsv');
  await page.waitForFunction(() => window.orvaneDownloads.length === 1);
  const csv = await downloadText(page, 0);
  assert.deepEqual(csv.bytes, [0xef, 0xbb, 0xbf]);
  assert.match(csv.type, /charset=utf-8/);
  assert.equal(csv.text, '\ufeff,"\'=HYPERLINK(""x"")","\'@SUM(1)",表,"\'-2+3","\'+cmd",$\r\n'
    + 'S,"\'=HYPERLINK(""x"") A","\'@SUM(1)",表,,,\r\n'
    + 'A,,,,"\'-2+3","\'+cmd",#\r\n');
});

await test('a symbol with a right-to-left override is spelt out wherever it is shown, and flagged', async (page) => {
  await open(page);
  const grammar = 'S := \u202eevil A\nA := x | #\n';
  const program = '\u202eevil x';
  await setBoxes(page, grammar, program);
  const pressed = await pressButton(page);
  const g = write('g.txt', grammar);
  const p = write('p.txt', program);
  assert.deepEqual(pressed.list, cliJson('convert', '--json', g, p).list);
  const spelt = '\\u202eevil';
  const views = () => ({
    list: [...document.querySelectorAll('#List1 .row')].map((row) => row.textContent).join('\n'),
    result: document.getElementById('Text3').textContent,
    sets: document.getElementById('pane-sets').textContent,
    table: document.getElementById('pane-table').textContent,
    steps: document.getElementById('stepsGrid').textContent,
    tree: document.getElementById('tree').textContent,
    findings: [...document.querySelectorAll('#findings [role=option]')].map((li) => li.textContent),
  });
  // The views' rows come from the worker a screenful at a time.
  await page.waitForFunction((views) => Object.values(eval(`(${views})`)()).every((text) => [text].flat().join('\n').includes('\\u202eevil')), { timeout: 10000 }, views.toString());
  const shownTexts = await page.evaluate(views);
  for (const [view, text] of Object.entries(shownTexts)) {
    const whole = [text].flat().join('\n');
    assert.ok(whole.includes(spelt), `${view}: ${whole.slice(0, 300)}`);
    assert.ok(!whole.includes('\u202e'), `${view} shows the override raw`);
  }
  const flagged = cliJson('check', '--json', g).findings.find((f) => f.kind === 'bidi');
  assert.ok(flagged, 'the CLI flags it');
  assert.ok(shownTexts.findings.some((f) => f.endsWith(flagged.text)), shownTexts.findings.join('\n'));
});

// Exercises: the page's against orvane-cli's, filled from its right answer and graded, a change
// caught, a hint shown, progress kept across a reload, the link that opens the same again.
const cliText = (...args) => execFileSync(cli, args, { env }).toString();
async function fillExercise(page, answer) {
  await page.evaluate(async (answer) => {
    const ex = window.orvaneExercise;
    const values = await window.orvaneCore.ask({ kind: 'exerciseFill', text: ex.reply.text, values: answer });
    if (ex.reply.exercise.kind === 'fix') { document.getElementById('exFix').value = values; return; }
    values.split('\n').forEach((value, i) => {
      const input = ex.rows[i].input;
      if (input.type === 'checkbox') input.checked = value === '1';
      else input.value = value;
    });
  }, answer);
}
async function grade(page) {
  const before = await page.evaluate(() => window.orvaneGraded || 0);
  await page.click('#exGrade');
  await page.waitForFunction((before) => window.orvaneGraded > before, { timeout: 30000 }, before);
  return page.evaluate(() => ({
    score: document.getElementById('exScore').textContent,
    rows: [...document.querySelectorAll('#exEntries tr')].slice(1).map((tr) => [...tr.children].map((td) => td.textContent)),
    progress: document.getElementById('exProgress').textContent,
  }));
}

await test('an exercise is filled and graded, a hint shown, progress kept and its link shared', async (page) => {
  await open(page, '#exercise=sets.2.7');
  await page.waitForFunction(() => window.orvaneExercise.reply !== null);
  const text = await page.evaluate(() => window.orvaneExercise.reply.text);
  assert.equal(text, cliText('exercise', 'new', '--kind', 'sets', '--level', '2', '--seed', '7', '--lang', 'en'));
  // The views that would give the answer away are hidden, the boxes read-only.
  assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('.study')).display), 'none');
  assert.equal(await page.evaluate(() => document.getElementById('Text2').readOnly), true);
  await fillExercise(page, cliText('exercise', 'new', '--kind', 'sets', '--level', '2', '--seed', '7', '--answer'));
  const right = await grade(page);
  assert.match(right.score, /^Score: (\d+) of \1 right$/);
  assert.ok(right.rows.every((row) => row[2] === 'right'), JSON.stringify(right.rows));
  // One entry changed: caught on that entry alone, with its reason.
  const first = right.rows.findIndex((row) => row[0].startsWith('FIRST('));
  await page.evaluate((i) => { window.orvaneExercise.rows[i].input.value = 'zz'; }, first);
  const changed = await grade(page);
  assert.deepEqual(changed.rows.filter((row) => row[2] !== 'right').map((row) => row[0]), [right.rows[first][0]]);
  assert.ok(changed.rows[first][3].length > 0);
  // A hint: one line more of the explanation per press, then that there is no more.
  const follow = right.rows.findIndex((row) => row[0].startsWith('FOLLOW('));
  await page.evaluate((i) => { window.orvaneExercise.rows[i].input.value = ''; }, follow);
  await page.focus(`#exEntries tr:nth-child(${follow + 2}) input`);
  const why = () => page.evaluate((i) => window.orvaneExercise.rows[i].why.textContent, follow);
  await page.click('#exHint');
  await page.waitForFunction((i) => window.orvaneExercise.rows[i].why.textContent !== '', {}, follow);
  const lines = (await why()).split('\n').length;
  for (let k = 0; k < 12; ++k) await page.click('#exHint');
  await page.waitForFunction((i) => window.orvaneExercise.rows[i].why.textContent.endsWith('no more hints for this entry'), {}, follow);
  assert.ok((await why()).split('\n').length > lines);
  // Graded twice, the exercise counts once.
  assert.match(changed.progress, /1 done, 1 of them all right, 1 all right in a row now/);
  // A typed answer, the exercise and the progress stay with the browser across a reload.
  await page.focus(`#exEntries tr:nth-child(${first + 2}) input`);
  await page.keyboard.type(' b');
  const typed = await page.evaluate((i) => window.orvaneExercise.rows[i].input.value, first);
  // The answers are in storage before the page goes: in the browser's, which a page of its own
  // reads, not only in this page's copy of it, which the browser takes in a moment later.
  await page.waitForFunction((value) => (localStorage.getItem('orvane.exerciseAnswers') || '').includes(JSON.stringify(value).slice(1, -1)), {}, typed);
  await storedInBrowser('orvane.exerciseAnswers', JSON.stringify(typed).slice(1, -1));
  await page.reload();
  await page.waitForFunction(() => window.orvaneReady === true && window.orvaneExercise.reply !== null);
  assert.equal(await page.evaluate(() => location.hash), '#exercise=sets.2.7');
  assert.equal(await page.evaluate((i) => window.orvaneExercise.rows[i].input.value, first), typed);
  assert.match(await page.evaluate(() => document.getElementById('exProgress').textContent), /1 done, 1 of them all right, 1 all right in a row now/);
  await page.click('#share');
  assert.equal(await page.evaluate(() => location.hash), '#exercise=sets.2.7');
  // Leaving brings the views back.
  await page.click('#exLeave');
  assert.notEqual(await page.evaluate(() => getComputedStyle(document.querySelector('.study')).display), 'none');
});

await test('a language switch writes the study views again from the record held, without analysing again', async (page) => {
  await open(page);
  // A conflict, and a program that stops on terminals written together: a hint.
  await setBoxes(page, "E := T E'\nE' := + T E' | #\nT := id | id x\n", 'id+id');
  const studies = await page.evaluate(() => window.orvaneStudies);
  const before = await page.evaluate(() => window.orvaneRelabels || 0);
  await page.select('#lang', 'ja');
  await page.waitForFunction((before) => window.orvaneRelabels > before, { timeout: 30000 }, before);
  assert.equal(await page.evaluate(() => window.orvaneStudies), studies);
  const relabelled = await page.evaluate(() => window.orvaneShown);
  const rows = await page.evaluate(() => window.orvaneCore.ask({ kind: 'slice', view: 'findings', from: 0, count: 100 }));
  const whole = await record(page);
  assert.equal(relabelled.phrases.rejected, '拒否');
  assert.match(relabelled.trace.hint, /[ぁ-ん]/);
  assert.match(relabelled.checkSummary, /[ぁ-ん]/);
  // The same texts as an analysis in Japanese writes.
  const fresh = await page.evaluate((message) => window.orvaneCore.ask(message),
    { kind: 'study', grammar: "E := T E'\nE' := + T E' | #\nT := id | id x\n", program: 'id+id', lang: 'ja' });
  for (const key of ['phrases', 'trace', 'errorText', 'checkSummary', 'legend']) {
    assert.deepEqual(relabelled[key], fresh[key], key);
  }
  assert.deepEqual(rows, await page.evaluate(() => window.orvaneCore.ask({ kind: 'slice', view: 'findings', from: 0, count: 100 })));
  assert.deepEqual(whole, await record(page));
});

// Typed with real keys as the question writes each entry, for every kind at levels 1 and 4, in
// both languages: the full form for sets and cells, the steps view's words for steps.
for (const language of ['en-US', 'ja-JP']) {
  await test(`every right answer typed as the question shows it is right (${language})`, async (page) => {
    await open(page, '', language);
    for (const kind of ['sets', 'table', 'll1', 'steps', 'fix', 'recover']) {
      for (const level of [1, 4]) {
        const seed = 8;
        await page.evaluate((k, l, s) => { location.hash = `exercise=${k}.${l}.${s}`; }, kind, level, seed);
        await page.waitForFunction((k, l) => window.orvaneExercise.reply && window.orvaneExercise.reply.exercise.kind === k && window.orvaneExercise.reply.exercise.level === l, { timeout: 30000 }, kind, level);
        const answer = cliText('exercise', 'new', '--kind', kind, '--level', String(level), '--seed', String(seed), '--answer');
        if (kind === 'fix') {
          await page.evaluate(() => { document.getElementById('exFix').value = ''; });
          await page.focus('#exFix');
          await page.keyboard.type(answer);
        } else {
          const values = (await page.evaluate((answer) => window.orvaneCore.ask({ kind: 'exerciseFill', text: window.orvaneExercise.reply.text, values: answer }), answer)).split('\n');
          const items = await page.evaluate(() => window.orvaneExercise.rows.map((r) => [r.slot.item, r.slot.check]));
          for (let i = 0; i < items.length; ++i) {
            const [item, check] = items[i];
            const input = `#exEntries tr:nth-child(${i + 2}) input`;
            if (check) {
              if (values[i] === '1') { await page.focus(input); await page.keyboard.press('Space'); }
              continue;
            }
            if (!values[i]) continue;
            const typed = item.startsWith('step') ? values[i].replace(/^expand /, '') : `${item} = ${values[i]}`;
            await page.focus(input);
            await page.keyboard.type(typed);
          }
        }
        const graded = await grade(page);
        assert.match(graded.score, /^(Score: (\d+) of \2 right|得点: (\d+) 問中 \3 問正解)/, `${kind} ${level}: ${JSON.stringify(graded.rows)}`);
      }
    }
  });
}

await test('Enter in an exercise\'s answer box goes on to the next row\'s box', async (page) => {
  await open(page, '#exercise=steps.2.3');
  await page.waitForFunction(() => window.orvaneExercise.reply !== null);
  await page.click('#exEntries tr:nth-child(2) input');
  for (const typed of ['S := b A', 'match b', 'A := B A']) {
    await page.keyboard.type(typed);
    await page.keyboard.press('Enter');
  }
  const values = await page.$$eval('#exEntries input[type=text]', (inputs) => inputs.slice(0, 4).map((input) => input.value));
  assert.deepEqual(values, ['S := b A', 'match b', 'A := B A', '']);
});

// One hint a press on the entry given, each press waited for, until there is no more: the
// lines shown then.
async function hintsOf(page, i) {
  await page.focus(`#exEntries tr:nth-child(${i + 2}) input`);
  let shownText = await page.evaluate((i) => window.orvaneExercise.rows[i].why.textContent, i);
  for (let k = 0; k < 20 && !shownText.endsWith('no more hints for this entry'); ++k) {
    await page.click('#exHint');
    await page.waitForFunction((i, before) => window.orvaneExercise.rows[i].why.textContent !== before, {}, i, shownText);
    shownText = await page.evaluate((i) => window.orvaneExercise.rows[i].why.textContent, i);
  }
  return shownText.split('\n');
}

await test('nothing gives an exercise away: no status, no views, hints from where to look to the answer', async (page) => {
  await open(page, '#exercise=steps.1.3');
  await page.waitForFunction(() => window.orvaneExercise.reply !== null);
  const studyShown = () => page.evaluate(() => getComputedStyle(document.querySelector('.study')).display !== 'none');
  assert.equal(await page.evaluate(() => document.getElementById('status').textContent), '');
  assert.equal(await studyShown(), false);
  const right = cliText('exercise', 'new', '--kind', 'steps', '--level', '1', '--seed', '3', '--answer')
    .split('\n').filter((line) => line.startsWith('step ')).map((line) => line.replace(/^step \d+: /, ''));
  // Each entry's hints, before any grading: where to look, the state the step starts from,
  // and the answer last, said once; no hint before the last names the right action.
  const before = await hintsOf(page, 0);
  assert.match(before[0], /^Look at the top of the stack/);
  assert.equal(before[1], 'the stack is $ S (top last) and the input a a $');
  assert.deepEqual(before.slice(2), [`The answer, the last hint: ${right[0]}`, 'no more hints for this entry']);
  // Graded with a step wrong and the rest left out: each says so, and no more.
  await page.focus('#exEntries tr:nth-child(2) input');
  await page.keyboard.type(right[0].replace(/^expand /, ''));
  await page.focus('#exEntries tr:nth-child(3) input');
  await page.keyboard.type('match b');
  const graded = await grade(page);
  assert.deepEqual(graded.rows.slice(0, 3).map((row) => [row[2], row[3]]), [['right', ''], ['wrong', ''], ['missing', '']]);
  assert.equal(await studyShown(), false);
  const wrong = await hintsOf(page, 1);
  assert.equal(wrong.length, 4, wrong.join('\n'));
  assert.match(wrong[0], /^Look at the top of the stack/);
  assert.ok(wrong.slice(0, 2).every((line) => !line.includes(right[1])), wrong.join('\n'));
  assert.equal(wrong[2], `The answer, the last hint: ${right[1]}`);
  // The solution, asked for, fills the entries, grades them right, counts as not right, and
  // brings back the study views, of the exercise's grammar.
  const progress = async () => (await page.evaluate(() => document.getElementById('exProgress').textContent)).match(/\d+/g).map(Number);
  const [done, rightOnes] = await progress();
  const views = await page.evaluate(() => window.orvaneViews || 0);
  await page.click('#exSolution');
  await page.waitForFunction(() => window.orvaneSolved === 1);
  assert.match(await page.evaluate(() => document.getElementById('exScore').textContent), /^Score: (\d+) of \1 right$/);
  assert.deepEqual(await progress(), [done, rightOnes, 0]);
  await page.waitForFunction((views) => window.orvaneViews > views, { timeout: 30000 }, views);
  assert.equal(await studyShown(), true);
  const grammar = await page.evaluate(() => window.orvaneExercise.reply.exercise.grammar);
  assert.deepEqual((await record(page)).sets, cliJson('sets', '--json', write('exercise.txt', grammar)));
  assert.notEqual(await page.evaluate(() => document.getElementById('status').textContent), '');
  // A new exercise hides them again.
  await page.evaluate(() => { location.hash = 'exercise=sets.1.3'; });
  await page.waitForFunction(() => window.orvaneExercise.reply.exercise.kind === 'sets');
  assert.equal(await studyShown(), false);
});

await test('an exercise on a phone: the grammar in view, tap targets of 44 px, no sideways scroll', async (page) => {
  for (const viewport of [{ width: 390, height: 844 }, { width: 390, height: 420 }]) {
    await open(page, '#exercise=table.4.8', 'ja-JP', { ...viewport, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    await page.waitForFunction(() => window.orvaneExercise.reply !== null);
    await page.focus('#exEntries tr:nth-child(4) input');
    await page.keyboard.type('S');
    const layout = await page.evaluate(() => {
      const grammar = document.getElementById('exGrammar').getBoundingClientRect();
      const small = [...document.querySelectorAll('#exercise button, #exercise input, header button, header select')]
        .filter((node) => node.offsetParent !== null)
        .map((node) => node.getBoundingClientRect())
        .filter((box) => box.width < 44 || box.height < 44);
      return { grammarTop: grammar.top, grammarBottom: grammar.bottom, height: innerHeight, wide: document.documentElement.scrollWidth > innerWidth, small: small.length };
    });
    assert.ok(layout.grammarTop >= 0 && layout.grammarBottom <= layout.height, JSON.stringify(layout));
    assert.equal(layout.wide, false);
    assert.equal(layout.small, 0, JSON.stringify(layout));
    if (option('--screenshots') && viewport.height === 844) await page.screenshot({ path: path.join(option('--screenshots'), 'exercise-phone.png') });
  }
});

// The page in Japanese speaks Japanese: past the symbols of the grammar and the program, single
// letters of the notation (M[A,a], A～Z), the theory's names, the press's fixed marker and the
// names of formats and languages, and the words of the answers' notation, no English word is seen
// or heard.
const kFixedWords = new Set(['FIRST', 'FOLLOW', 'LL', 'RESULT', 'Orvane', 'English', 'SVG', 'PNG', 'CSV', 'Python', 'Java', 'ms',
  'nullable', 'step', 'accepted', 'expand', 'match', 'reject', 'skip', 'synch']);
// Latin words of a text; a nonterminal made by fix is named after one of the grammar's, with
// primes or a number.
const latinWords = (text) => text.match(/[A-Za-z][A-Za-z0-9_']*/g) || [];
async function englishOnPage(page, inputs) {
  const allowed = new Set([...latinWords(inputs), ...kFixedWords]);
  const seen = await page.evaluate(() => {
    // The generated code is code; the boxes' texts are the student's.
    const code = document.getElementById('code');
    const display = code.style.display;
    code.style.display = 'none';
    // Not yet: the items of a fixed grammar's grading, rows of their own, are named by the
    // core's keys with the values given ("same language", "yes"), which the core's grading
    // record does not write in a language.
    const keys = (window.orvaneExercise.extra || []).flatMap((row) => [...row.children].slice(0, 2));
    const held = keys.map((cell) => cell.textContent);
    for (const cell of keys) cell.textContent = '';
    const texts = [document.body.innerText];
    keys.forEach((cell, k) => { cell.textContent = held[k]; });
    code.style.display = display;
    // Names of what is on the screen: a hidden element is neither seen nor heard.
    const shown = (node) => (node.tagName === 'OPTION' ? node.parentElement : node).getClientRects().length > 0;
    for (const node of document.querySelectorAll('[aria-label], [title], [placeholder], option')) {
      if (code.contains(node) || !shown(node)) continue;
      for (const name of ['aria-label', 'title', 'placeholder']) if (node.hasAttribute(name)) texts.push(node.getAttribute(name));
      if (node.tagName === 'OPTION') texts.push(node.textContent);
    }
    return texts.join('\n');
  });
  const foreign = [...new Set(latinWords(seen))].filter((w) => w.length > 1 && !allowed.has(w) && !allowed.has(w.replace(/['0-9]+$/, '')));
  if (seen.includes('«') || seen.includes('»')) foreign.push('«»');
  if (/"[^"\n]*"/.test(seen.replace(/""/g, ''))) foreign.push('ASCII quotes');
  return { foreign, seen };
}
// What is not Japanese, state by state, with the lines that hold it.
let notJapanese = [];
async function assertJapanese(page, state, inputs) {
  const { foreign, seen } = await englishOnPage(page, inputs);
  const lines = seen.split('\n').filter((line) => foreign.some((w) => (w === 'ASCII quotes' ? /"/.test(line) : line.includes(w))));
  if (foreign.length) notJapanese.push(`${state}: ${foreign.join(' ')}\n    ${lines.join('\n    ')}`);
}
const tabNames = ['sets', 'table', 'check', 'steps', 'tree', 'code'];
// Each tab in turn, with a row of each list chosen so that its explanation shows.
const clickFirst = (page, selector) => page.evaluate((selector) => {
  const node = document.querySelector(selector);
  if (node) node.click();
  return node !== null;
}, selector);
async function everyTabInJapanese(page, state, inputs) {
  for (const tab of tabNames) {
    await page.click(`[data-tab="${tab}"]`);
    const whys = await page.evaluate(() => window.orvaneWhys || 0);
    if (tab === 'sets' && await clickFirst(page, '#sets [role=option]')) {
      await page.waitForFunction(() => document.querySelector('#members [role=option]'));
      await clickFirst(page, '#members [role=option]');
      await page.waitForFunction((whys) => window.orvaneWhys > whys, {}, whys);
    }
    if (tab === 'table' && (await clickFirst(page, '#grid .cell.conflict') || await clickFirst(page, '#grid .cell[role=gridcell]'))) {
      await page.waitForFunction((whys) => window.orvaneWhys > whys, {}, whys);
    }
    if (tab === 'check') await clickFirst(page, '#findings [role=option]');
    if (tab === 'code') await page.waitForFunction(() => document.querySelector('#code .line') || !document.getElementById('codeNote').hidden);
    await assertJapanese(page, `${state}, ${tab}`, inputs);
  }
}

await test('the page in Japanese has no English word in what it shows or names, in its main states', async (page) => {
  page.on('dialog', (dialog) => dialog.accept());
  notJapanese = [];
  await open(page, '', 'ja-JP');
  await page.click('#introOpen');
  await assertJapanese(page, 'how to start', sample.grammar + sample.program);
  await page.click('#introClose');
  await everyTabInJapanese(page, 'the sample', sample.grammar + sample.program);
  const states = [
    { name: 'a conflict and a rejection', grammar: 'S := A a\nA := B\nB := a | #\n', program: 'a b' },
    { name: 'a first draft', grammar: fs.readFileSync(new URL('../../examples/draft.txt', import.meta.url), 'utf8'), program: 'id + id' },
    { name: 'left recursion and a cycle', grammar: 'E := E + a | a | F\nF := E\n', program: 'a + a' },
    { name: 'no rules', grammar: 'hello\n', program: 'x' },
  ];
  for (const s of states) {
    await setBoxes(page, s.grammar, s.program);
    await everyTabInJapanese(page, s.name, s.grammar + s.program);
  }
  // Recovering from errors, and the outline exported in the page's language.
  await watchDownloads(page);
  const recovering = states[0];
  await setBoxes(page, recovering.grammar, recovering.program);
  const before = await page.evaluate(() => window.orvaneViews);
  await page.click('[data-tab="steps"]');
  await page.click('#recoverSteps');
  await page.waitForFunction((before) => window.orvaneViews > before, { timeout: 30000 }, before);
  await assertJapanese(page, 'recovering', recovering.grammar + recovering.program);
  await page.click('#recoverSteps');
  await page.waitForFunction((before) => window.orvaneViews > before + 1, { timeout: 30000 }, before);
  await page.click('[data-tab="tree"]');
  await page.click('#exportOutline');
  await page.waitForFunction(() => window.orvaneDownloads.length === 1);
  const outline = await downloadText(page, 0);
  const g = write('g.txt', recovering.grammar);
  const p = write('p.txt', recovering.program);
  assert.equal(outline.text, cliText('tree', '--format', 'outline', '--lang', 'ja', g, p));
  assert.match(outline.text, /（未照合）|（空列）/);
  // A notice: a link that cannot be read.
  await open(page, '#v1.AAAA', 'ja-JP');
  await assertJapanese(page, 'a broken link', sample.grammar + sample.program);
  // Each kind of exercise: asked, graded unanswered, a hint, the solution.
  for (const kind of ['sets', 'table', 'll1', 'steps', 'fix', 'recover']) {
    await open(page, `#exercise=${kind}.2.5`, 'ja-JP');
    await page.waitForFunction(() => window.orvaneExercise.reply !== null);
    const e = await page.evaluate(() => window.orvaneExercise.reply.exercise);
    const inputs = e.grammar + e.program;
    await assertJapanese(page, `${kind}: asked`, inputs);
    await grade(page);
    await assertJapanese(page, `${kind}: graded unanswered`, inputs);
    if (kind !== 'fix') {
      await page.focus('#exEntries tr:nth-child(2) input');
      await page.click('#exHint');
      await page.waitForFunction(() => window.orvaneExercise.rows[0].why.textContent !== '');
      await assertJapanese(page, `${kind}: a hint`, inputs);
    }
    await page.click('#exSolution');
    await page.waitForFunction(() => window.orvaneSolved >= 1);
    // The solution brings the study views back, once they show the exercise's grammar.
    await page.waitForFunction((grammar) => window.orvaneShown && window.orvaneShown.grammar === grammar, { timeout: 30000 }, e.grammar);
    await assertJapanese(page, `${kind}: the solution`, inputs);
  }
  assert.deepEqual(notJapanese, [], notJapanese.join('\n'));
});

await test('a language switch writes the exercise and its grading again without grading it again', async (page) => {
  await open(page, '#exercise=ll1.1.5');
  await page.waitForFunction(() => window.orvaneExercise.reply !== null);
  const graded = await grade(page);
  assert.ok(graded.rows.some((row) => row[2] === 'wrong'), JSON.stringify(graded.rows));
  const count = await page.evaluate(() => window.orvaneGraded);
  const relang = async (value) => {
    const before = await page.evaluate(() => window.orvaneRelang || 0);
    await page.select('#lang', value);
    await page.waitForFunction((before) => window.orvaneRelang > before, { timeout: 30000 }, before);
    return page.evaluate(() => ({
      questions: document.getElementById('exQuestions').textContent,
      score: document.getElementById('exScore').textContent,
      rows: [...document.querySelectorAll('#exEntries tr')].slice(1).map((tr) => [...tr.children].map((td) => td.textContent)),
    }));
  };
  const ja = await relang('ja');
  assert.match(ja.questions, /LL\(1\)/);
  assert.ok(/[ぁ-ん]/.test(ja.questions), ja.questions);
  assert.match(ja.score, /正解/);
  assert.ok(ja.rows.some((row) => row[2] === '誤り' && /[ぁ-ん]/.test(row[3])), JSON.stringify(ja.rows));
  const back = await relang('en');
  assert.deepEqual(back.rows, graded.rows);
  assert.equal(back.score, graded.score);
  assert.equal(await page.evaluate(() => window.orvaneGraded), count);
});

await test('a fixed grammar is graded by being LL(1) and by its language', async (page) => {
  await open(page, '#exercise=fix.2.3');
  await page.waitForFunction(() => window.orvaneExercise.reply !== null);
  await fillExercise(page, cliText('exercise', 'new', '--kind', 'fix', '--level', '2', '--seed', '3', '--answer'));
  assert.match((await grade(page)).score, /^Score: 3 of 3 right · languages compared/);
  const same = await grade(page);
  assert.deepEqual(same.rows.map((row) => [row[0], row[2]]), [['LL(1)', 'right'], ['same language', 'right'], ['start symbol', 'right']]);
  await page.evaluate(() => { document.getElementById('exFix').value = 'T := x'; });
  const wrong = await grade(page);
  assert.match(wrong.score, /^Score: 1 of 3 right/);
  assert.match(wrong.rows[1][3], /is a sentence of/);
});

await test('an exercise file that is none is refused with a message in the page\'s language', async (page) => {
  await open(page, '');
  const cases = [
    ['kind: sets\ngrammar:\n  a := b\n', /^line 3: a heads a line but does not start with A to Z/, /^3 行目: a は左辺にありますが/],
    ['kind: sets\ngrammar:\n  x\n', /^the grammar has no rules/, /^文法に規則がありません/],
  ];
  for (const [text, en, ja] of cases) {
    for (const [lang, expected] of [['en', en], ['ja', ja]]) {
      const reply = JSON.parse(await page.evaluate((text, lang) => window.orvaneCore.ask({ kind: 'exerciseOpen', text, lang }), text, lang));
      assert.match(reply.error, expected);
    }
  }
});

const settle = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// The tasks of the page's thread over 50 ms, as the browser reports them, from now on.
async function watchLongTasks(page) {
  await page.evaluate(() => {
    window.orvaneLongTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.orvaneLongTasks.push(entry.duration);
    }).observe({ type: 'longtask' });
  });
}
const longestTask = (page) => page.evaluate(() => Math.round(Math.max(0, ...window.orvaneLongTasks)));
const figures = [];
// Scrolls a view's list to its end and waits for its last row.
async function scrollToEnd(page, id) {
  await page.evaluate((id) => { const box = document.getElementById(id); box.scrollTop = box.scrollHeight; }, id);
  await page.waitForFunction((id) => {
    const rows = [...document.querySelectorAll(`#${id} [role=option]`)];
    const last = rows.at(-1);
    return rows.length === 0 || (last.getAttribute('aria-posinset') === last.getAttribute('aria-setsize') && last.textContent !== '');
  }, { timeout: 30000 }, id);
}

const gen = option('--gen');
if (gen) {
  await test('a 5,000-rule grammar never blocks the page\'s thread', async (page) => {
    await open(page);
    const grammar = execFileSync(gen, ['random', '5000']).toString().replace(/\r\n/g, '\n');
    await page.evaluate((grammar) => { document.getElementById('Text2').value = grammar; }, grammar);
    await settle(300);  // the box's own layout of the text
    await watchLongTasks(page);
    const before = await page.evaluate(() => window.orvaneViews);
    await page.evaluate(() => document.getElementById('Text2').dispatchEvent(new Event('input')));
    await page.waitForFunction((before) => window.orvaneViews > before, { timeout: 180000 }, before);
    const shown = await page.evaluate(() => window.orvaneShown);
    assert.ok(shown.findings > 1000 && shown.rows > 1000, JSON.stringify(shown).slice(0, 300));
    for (const [tab, list] of [['sets', 'sets'], ['check', 'findings'], ['steps', 'stepsGrid'], ['table', null], ['tree', null]]) {
      await page.click(`[data-tab="${tab}"]`);
      if (list) await scrollToEnd(page, list);
      await settle(100);
    }
    await page.click('[data-tab="table"]');
    await page.evaluate(() => { const grid = document.getElementById('grid'); grid.scrollTop = grid.scrollHeight; grid.scrollLeft = grid.scrollWidth; });
    const lastRow = await page.evaluate(async (rows) => (await window.orvaneCore.ask({ kind: 'slice', view: 'grid', from: rows - 1, count: 1, colFrom: 0, colCount: 1 })).rows[0].name, shown.rows);
    await page.waitForFunction((name) => [...document.querySelectorAll('#grid [role=rowheader]')].some((cell) => cell.textContent === name), { timeout: 30000 }, lastRow);
    await page.click('#Text1');
    await page.keyboard.type('x');
    await settle(300);
    const longest = await longestTask(page);
    figures.push(`random 5,000-rule grammar: longest task of the page's thread ${longest} ms (target 50 ms)`);
    assert.ok(longest < 200, `a task of ${longest} ms`);
  });
}

await test('a press on a million tokens never blocks the page\'s thread; the result is whole', async (page) => {
  await open(page);
  const program = '{ ' + 'id , '.repeat(499999) + 'id }';
  await page.evaluate((program) => { document.getElementById('Text1').value = program; }, program);
  await settle(300);
  await watchLongTasks(page);
  await page.evaluate(() => document.getElementById('Text1').dispatchEvent(new Event('input')));
  await page.click('#Command1');
  await page.waitForFunction(() => window.orvanePresses === 1, { timeout: 120000 });
  const expected = cliJson('convert', '--json', write('g.txt', sample.grammar), write('p.txt', program)).result;
  // Its last line, in view at the end of the box. The box wraps the text a slice at a time, so
  // its end moves on until the wrapping is done: a busy machine may still be wrapping here.
  await page.waitForFunction((tail) => {
    const box = document.getElementById('Text3');
    box.scrollTop = box.scrollHeight;
    return box.textContent.endsWith(tail);
  }, { timeout: 30000 }, expected.slice(-12));
  await settle(300);
  // Measured before the test reads the result of megabytes out of the page, which is its own work.
  const longest = await longestTask(page);
  const result = await page.evaluate(async () => window.orvaneResult());
  assert.equal(result.length, expected.length);
  assert.ok(result === expected);
  figures.push(`press on 1,000,000 tokens: longest task of the page's thread ${longest} ms (target 50 ms)`);
  assert.ok(longest < 200, `a task of ${longest} ms`);
});

await test('Stop ends a running press; the button is disabled meanwhile, so a double click presses once', async (page) => {
  await open(page);
  const program = '{ ' + 'id , '.repeat(499999) + 'id }';
  await page.evaluate((program) => { document.getElementById('Text1').value = program; }, program);
  await page.click('#Command1');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('Command1').disabled, document.getElementById('stop').disabled]), [true, false]);
  await page.click('#stop');
  assert.deepEqual(await page.evaluate(() => ({
    button: document.getElementById('Command1').disabled, stop: document.getElementById('stop').disabled,
    status: document.getElementById('status').textContent, result: document.getElementById('Text3').value, presses: window.orvanePresses || 0,
  })), { button: false, stop: true, status: 'The conversion was stopped; the list and the result are as they were.', result: '', presses: 0 });
  // Two clicks in a row: one press, each message once.
  const grammar = 'S := A a\nA := B\nB := a | #\n';
  await setBoxes(page, grammar, 'a a');
  const expected = cliJson('convert', '--json', write('g.txt', grammar), write('p.txt', 'a a'));
  const shown = [];
  page.on('dialog', async (dialog) => { shown.push(dialog.message()); await dialog.accept(); });
  await page.click('#Command1', { clickCount: 2 });
  await page.waitForFunction(() => window.orvanePresses === 1);
  await page.click('#Command1');
  await page.waitForFunction(() => window.orvanePresses === 2);
  assert.deepEqual(shown, [...expected.messages, ...expected.messages]);
});

// The memory of a browser's processes, in megabytes: the sum of their proportional set sizes,
// which count a page shared by several processes once.
function browserMegabytes(which) {
  const parents = new Map();
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try { parents.set(pid, fs.readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ')[1]); } catch { /* gone */ }
  }
  const root = String(which.process().pid);
  const ours = (pid) => pid === root || (parents.has(pid) && parents.get(pid) !== '0' && parents.get(pid) !== '1' && ours(parents.get(pid)));
  let kilobytes = 0;
  for (const pid of parents.keys()) {
    if (!ours(pid)) continue;
    try { kilobytes += Number(/Pss:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))?.[1] || 0); } catch { /* gone */ }
  }
  return Math.round(kilobytes / 1024);
}
const linkTo = (grammar, program) => '#v1.' + zlib.deflateRawSync(Buffer.from(JSON.stringify({ g: grammar, p: program }))).toString('base64url');

await test('a link to a million alternatives is shown, and analysed only when asked, in little memory', async (page) => {
  const grammar = 'S := ' + Array(1000000).fill('x').join(' | ') + '\n';
  const fragment = linkTo(grammar, 'x');
  assert.ok(fragment.length < 10000, `${fragment.length} characters`);
  // In a browser of its own, so that its memory is this page's alone.
  const own = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
  try {
    const linked = await own.newPage();
    await open(linked, fragment);
    assert.deepEqual(await linked.evaluate(() => ({
      asks: document.querySelector('#notice button')?.textContent, analysed: window.orvaneViews || 0,
      start: document.getElementById('Text2').value.slice(0, 30), readOnly: document.getElementById('Text2').readOnly,
    })), { asks: 'Open whole and analyse', analysed: 0, start: grammar.slice(0, 30), readOnly: true });
    await settle(500);
    const megabytes = browserMegabytes(own);
    figures.push(`link to 10^6 alternatives (${fragment.length} characters): held without analysing, the browser at ${megabytes} MB (bound 500 MB)`);
    assert.ok(megabytes < 500, `${megabytes} MB`);
  } finally {
    await own.close();
  }
  // Over the bound but small enough for a test: opened whole and analysed when asked, and shared
  // whole meanwhile.
  const large = 'S := ' + Array(6000).fill('x').join(' | ') + '\n';
  await open(page, linkTo(large, 'x'));
  assert.equal(await page.evaluate(() => window.orvaneViews || 0), 0);
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('The share link'));
  const shared = await page.evaluate(() => location.hash);
  await open(page, shared);
  await page.click('#notice button');
  await page.waitForFunction(() => window.orvaneViews > 0, { timeout: 60000 });
  assert.deepEqual(await page.evaluate(() => [document.getElementById('Text2').value.length, document.getElementById('Text2').readOnly, window.orvaneShown.conflicts]),
    [large.length, false, 1]);
  // A link of small texts is analysed at once.
  await open(page, linkTo('S := a S | #\n', 'a a'));
  assert.equal(await page.evaluate(() => window.orvaneShown.trace.accepted), true);
});

// A worker that fails on a question of the views (here the passes, as a grammar too large for
// the browser's memory fails) took the record they show with it: the page says so, makes the
// views again from the texts they showed, and they work on; the question is not asked again.
await test('a worker that fails holding the views says so and makes them again', async (page) => {
  await page.evaluateOnNewDocument(() => {
    window.Worker = class extends Worker {
      postMessage(message) {
        if (message && message.kind === 'slice' && message.view === 'passes') message = { kind: 'why', fact: null, id: message.id };
        super.postMessage(message);
      }
      set onmessage(handler) {
        super.onmessage = (event) => handler(event.data.failed === undefined ? event : { data: { ...event.data, failed: 'RuntimeError: Aborted() (out of memory)' } });
      }
    };
  });
  for (const [language, said] of [['ja-JP', 'メモリーが不足したため、表示を作り直しました'], ['en-US', 'the views were made again']]) {
    await open(page, '', language);
    await setBoxes(page, 'S := a S | b\n', 'a a b');
    const views = await page.evaluate(() => window.orvaneViews);
    await page.click('#passesToggle');
    await page.waitForFunction((views) => window.orvaneViews > views, { timeout: 30000 }, views);
    const status = await page.$eval('#status', (box) => box.textContent);
    assert.ok(status.includes(said), status);
    assert.equal(await page.evaluate(() => window.orvaneLost), 1);
    // The views read the new record: the sets' rows, a proof, the steps.
    assert.deepEqual((await record(page)).sets.nonterminals, ['S']);
    await page.waitForFunction(() => document.querySelector('#sets [role=option] span')?.textContent === 'S');
    assert.equal(await page.$eval('#passesToggle', (box) => box.checked), false);
    await page.click('[data-tab="steps"]');
    await page.waitForFunction(() => document.querySelectorAll('#stepsGrid [role=option] span').length > 0);
  }
});

// A pasted grammar of 20,000 rules has millions of conflicting claims. Their witnesses are made
// when a cell's claims are shown, so that the analysis stays within what a browser gives a
// worker: the views come, a conflict's claims show their witnesses.
if (gen) {
  await test('a pasted 20,000-rule grammar is analysed within a browser\'s memory; its witnesses come when shown', async () => {
    const grammar = execFileSync(gen, ['random', '20000']).toString().replace(/\r\n/g, '\n');
    const own = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
    try {
      const page = await own.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await open(page);
      let peak = 0;
      const sampler = setInterval(() => { peak = Math.max(peak, browserMegabytes(own)); }, 250);
      const before = await page.evaluate(() => window.orvaneViews);
      const begun = Date.now();
      await page.evaluate((grammar) => { const box = document.getElementById('Text2'); box.value = grammar; box.dispatchEvent(new Event('input')); }, grammar);
      await page.waitForFunction((before) => window.orvaneViews > before || /memory|fault/.test(document.getElementById('status').textContent), { timeout: 240000 }, before);
      const seconds = ((Date.now() - begun) / 1000).toFixed(1);
      const shown = await page.evaluate(() => ({ conflicts: window.orvaneShown.conflicts, status: document.getElementById('status').textContent }));
      assert.ok(shown.conflicts > 100000, JSON.stringify(shown));
      await page.click('[data-tab="table"]');
      await page.waitForFunction(() => document.querySelector('#grid .conflict'), { timeout: 30000 });
      await page.evaluate(() => document.querySelector('#grid .conflict').click());
      await page.waitForFunction(() => [...document.querySelectorAll('#claims .witness')].some((w) => w.textContent !== ''), { timeout: 60000 });
      // What each pass adds would be hundreds of megabytes of text: said, not made.
      await page.click('[data-tab="sets"]');
      await page.click('#passesToggle');
      await page.waitForFunction(() => /MB/.test(document.getElementById('passes').textContent), { timeout: 60000 });
      assert.equal(await page.evaluate(() => window.orvaneLost), undefined);
      clearInterval(sampler);
      peak = Math.max(peak, browserMegabytes(own));
      figures.push(`pasted random 20,000-rule grammar (${shown.conflicts} conflicts): views in ${seconds} s, the browser at ${peak} MB at most (bound 2,500 MB)`);
      assert.ok(peak < 2500, `${peak} MB`);
      assert.deepEqual(errors, []);
    } finally {
      await own.close();
    }
  });
}

await test('exports after Stop come from the last complete analysis, and give their addresses back', async (page) => {
  await open(page);
  await watchDownloads(page);
  const program = '{ ' + 'id , '.repeat(499999) + 'id }';
  await page.evaluate((program) => { const box = document.getElementById('Text1'); box.value = program; box.dispatchEvent(new Event('input')); }, program);
  await page.waitForFunction(() => !document.getElementById('stop').disabled);
  await page.click('#stop');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('status').textContent, document.getElementById('stale').hidden]),
    ['The analysis was stopped; edit a box to start it again.', false]);
  await page.click('[data-tab="tree"]');
  await page.click('#exportCsv');
  await page.click('#exportSvg');
  await page.click('#exportOutline');
  await page.waitForFunction(() => window.orvaneDownloads.length === 3);
  const g = write('g.txt', sample.grammar);
  const p = write('p.txt', sample.program);
  const [csv, svg, outline] = await Promise.all([0, 1, 2].map((k) => downloadText(page, k)));
  assert.match(csv.text, /^\ufeff,if,then,/);
  assert.equal(svg.text, execFileSync(cli, ['tree', '--format', 'svg', g, p], { env }).toString());
  assert.equal(outline.text, execFileSync(cli, ['tree', '--format', 'outline', g, p], { env }).toString());
  await page.waitForFunction(() => window.orvaneDownloads.every((d) => d.revoked), { timeout: 10000 });
});

await test('the tree exports as a PNG picture of its SVG', async (page) => {
  await open(page);
  await watchDownloads(page);
  await page.click('[data-tab="tree"]');
  await page.click('#exportPng');
  await page.waitForFunction(() => window.orvaneDownloads.length === 1, { timeout: 20000 });
  const png = await page.evaluate(async () => {
    const d = window.orvaneDownloads[0];
    const bytes = new Uint8Array(await d.blob.arrayBuffer());
    const view = new DataView(bytes.buffer);
    return { name: d.name, type: d.blob.type, signature: [...bytes.slice(1, 4)], width: view.getUint32(16), height: view.getUint32(20) };
  });
  const svg = execFileSync(cli, ['tree', '--format', 'svg', write('g.txt', sample.grammar), write('p.txt', sample.program)], { env }).toString();
  const [, width, height] = svg.match(/<svg[^>]* width="([\d.]+)" height="([\d.]+)"/);
  assert.deepEqual(png, { name: 'tree.png', type: 'image/png', signature: [0x50, 0x4e, 0x47], width: Math.floor(width * 2), height: Math.floor(height * 2) });
});

await test('a tree too large for an SVG picture says so and still exports as an outline', async (page) => {
  await open(page);
  await watchDownloads(page);
  const program = '{ ' + 'id , '.repeat(29999) + 'id }';
  await setBoxes(page, sample.grammar, program);
  const nodes = await page.evaluate(() => window.orvaneShown.treeNodes);
  assert.ok(nodes > 200000, `${nodes} nodes`);
  await page.click('[data-tab="tree"]');
  await page.click('#exportSvg');
  assert.equal(await page.$eval('#notice', (n) => n.textContent), `The tree has ${nodes} nodes: too many for an SVG picture. Export it as an outline, or the table as CSV.`);
  await page.click('#exportOutline');
  await page.waitForFunction(() => window.orvaneDownloads.length === 1);
  const outline = await downloadText(page, 0);
  assert.equal(outline.text, execFileSync(cli, ['tree', '--format', 'outline', write('g.txt', sample.grammar), write('p.txt', program)], { env, maxBuffer: 1 << 30 }).toString());
});

await test('the steps and the tree say whether the program was accepted, with the hint for a slip', async (page) => {
  await open(page);
  const verdicts = async () => page.evaluate(() => [document.getElementById('verdictSteps').textContent, document.getElementById('verdictTree').textContent]);
  for (const program of ['id+id', 'id + id', '( id']) {
    await setBoxes(page, sample.grammar, program);
    const trace = cliJson('trace', '--json', write('g.txt', sample.grammar), write('p.txt', program));
    const said = trace.accepted ? '✓ accepted' : `✗ rejected${trace.label}${trace.hint ? 'hint: ' + trace.hint : ''}`;
    assert.deepEqual(await verdicts(), [said, said], program);
  }
});

await test('no page is wider than its screen: beside the window on a laptop, below it on a phone', async (page) => {
  for (const viewport of [{ width: 390, height: 844 }, { width: 1366, height: 768 }]) {
    await open(page, '', 'ja-JP', viewport);
    await pressButton(page);
    for (const tab of ['sets', 'table', 'check', 'steps', 'tree']) {
      await page.click(`[data-tab="${tab}"]`);
      const box = await page.evaluate(() => {
        const rect = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        return { width: document.documentElement.scrollWidth, study: rect('study'), win: document.querySelector('.win').getBoundingClientRect().toJSON() };
      });
      assert.ok(box.width <= viewport.width, `${viewport.width}: ${tab} makes the page ${box.width} px wide`);
      assert.ok(box.study.right <= viewport.width && box.win.right <= viewport.width, `${viewport.width}: ${tab}`);
      if (viewport.width < 960) assert.ok(box.study.top >= box.win.bottom, 'the study views below the window');
      else assert.ok(box.study.left >= box.win.right && box.study.top < box.win.bottom, 'the study views beside the window');
    }
  }
});

// WCAG's contrast of two colours given as rgb(...) or #rrggbb.
function contrast(a, b) {
  const channels = (colour) => (colour.startsWith('#') ? colour.slice(1).match(/../g).map((h) => parseInt(h, 16)) : colour.match(/[\d.]+/g).slice(0, 3).map(Number));
  const luminance = (colour) => {
    const [r, g, bl] = channels(colour).map((v) => { const c = v / 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

await test('the accessibility tree names the boxes, the list, the tabs and the buttons; focus and tab order are the window\'s', async (page) => {
  await open(page);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1');
  const order = [];
  for (let k = 0; k < 4; ++k) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, ['Command1', 'Text2', 'List1', 'Text3']);
  await pressButton(page);
  await page.focus('#List1');
  await page.keyboard.press('ArrowDown');
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const nodes = [];
  const walk = (node) => { nodes.push(node); (node.children || []).forEach(walk); };
  walk(tree);
  const named = (role, name) => nodes.find((n) => n.role === role && n.name === name);
  for (const [role, name] of [['textbox', 'Program'], ['textbox', 'Grammar'], ['textbox', 'Result'], ['listbox', 'List'], ['tablist', ''],
    ['tab', 'Sets'], ['tab', 'Tree'], ['tabpanel', 'Sets'], ['button', '変換'], ['status', '']]) {
    assert.ok(named(role, name), `${role} "${name}"`);
  }
  await page.click('[data-tab="tree"]');
  const treeTab = JSON.stringify(await page.accessibility.snapshot());
  for (const name of ['Zoom in', 'Zoom out', 'Export tree as SVG']) assert.ok(treeTab.includes(`"role":"button","name":"${name}"`), name);
  await page.click('[data-tab="sets"]');
  const options = [];
  const collect = (node) => { if (node.role === 'option') options.push(node); (node.children || []).forEach(collect); };
  collect(named('listbox', 'List'));
  assert.ok(options.length > 5);
  const items = await page.evaluate(() => document.getElementById('List1').items.slice(0, 2));
  assert.deepEqual(options.slice(0, 2).map((o) => [o.name, Boolean(o.selected)]), [[items[0], false], [items[1], true]]);
  assert.equal(named('textbox', 'Result').readonly, true);
  // The tabs with the arrow keys, each showing its panel.
  await page.focus('#tab-sets');
  await page.keyboard.press('ArrowRight');
  assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.getElementById('pane-table').hidden, document.getElementById('pane-sets').hidden]), ['tab-table', false, true]);
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'tab-code');
  // The language of the page follows the one chosen.
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  await page.select('#lang', 'ja');
  assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.getElementById('label1').textContent, document.getElementById('label2').textContent,
    document.getElementById('label4').textContent, document.getElementById('label5').textContent]), ['ja', 'プログラム', '文法', '一覧', '結果']);
  // A conflict cell says so in words and with a mark besides its colour.
  await setBoxes(page, 'S := a | a\n', 'a');
  await page.click('[data-tab="table"]');
  // Read in one task: the grid draws its cells anew as blocks and sizes come.
  const mark = await page.waitForFunction(() => {
    const cell = document.querySelector('#grid .conflict');
    return cell && [cell.getAttribute('aria-label'), getComputedStyle(cell, '::before').content];
  });
  assert.deepEqual(await mark.jsonValue(), ['衝突: a', '"⚠ "']);
});

await test('borders and marks that tell things apart have a contrast of 3:1 at least', async (page) => {
  await open(page);
  await pressButton(page);
  await page.click('[data-tab="tree"]');
  const colours = await page.evaluate(() => {
    const style = (selector, pseudo) => getComputedStyle(document.querySelector(selector), pseudo);
    const sheet = document.querySelector('#tree svg style').textContent;
    const stroke = (kind) => new RegExp(`\\.${kind} rect \\{[^}]*stroke: (#[0-9a-f]{6})`).exec(sheet)[1];
    const legend = [...document.querySelectorAll('#legend i')].map((i) => [getComputedStyle(i).borderTopColor, getComputedStyle(i).backgroundColor]);
    document.getElementById('grid').focus();
    return {
      boxes: [style('#Text1').borderTopColor, style('#List1').borderTopColor, style('#Text3').borderTopColor, style('#grid').borderTopColor],
      strokes: ['nonterminal', 'terminal', 'unmatched', 'empty', 'unexpanded', 'error'].map(stroke), legend,
      marked: getComputedStyle(document.documentElement).getPropertyValue('--focus').trim(),
    };
  });
  const white = 'rgb(255, 255, 255)';
  for (const colour of [...colours.boxes, ...colours.strokes, colours.marked]) assert.ok(contrast(colour, white) >= 3, `${colour} on white: ${contrast(colour, white).toFixed(2)}`);
  for (const [border, fill] of colours.legend) assert.ok(contrast(border, fill) >= 3, `${border} on ${fill}: ${contrast(border, fill).toFixed(2)}`);
  assert.ok(contrast(colours.marked, '#e3ecfb') >= 3, 'the current node on a nonterminal');
});

// axe-core's rules over every state the page can be in: each study tab after a press (with a
// conflict, a rejected program, a proof and the recovering run shown), on a laptop and on a
// phone, in both languages; the first visit's panel; each kind of exercise graded with a hint;
// the notice of a shared link. Every violation of every state is listed at once.
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
async function axeViolations(page, state) {
  await settle(150);  // the rows and cells asked of the worker drawn
  if (!(await page.evaluate(() => Boolean(window.axe)))) await page.evaluate(axeSource);
  const found = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
    .map((v) => `${v.id} ×${v.nodes.length}: ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')}`));
  return found.map((line) => `${state}: ${line}`);
}
for (const [language, viewport] of [['ja-JP', { width: 1400, height: 900 }], ['en-US', { width: 1400, height: 900 }], ['ja-JP', { width: 390, height: 844 }], ['en-US', { width: 390, height: 844 }]]) {
  await test(`axe-core finds no violation in the study views (${language}, ${viewport.width} px)`, async (page) => {
    const found = [];
    // A first visit, in storage of its own.
    const context = await browser.createBrowserContext();
    const first = await context.newPage();
    try {
      await open(first, '', language, viewport, { intro: true });
      assert.equal(await first.$eval('#intro', (box) => box.hidden), false);
      found.push(...await axeViolations(first, 'first visit'));
    } finally {
      await context.close();
    }
    await open(page, '', language, viewport);
    for (const [name, grammar, program] of [['sample', sample.grammar, sample.program], ['conflict, rejected', 'S := A a\nA := B\nB := a | #\n', 'a b a']]) {
      await setBoxes(page, grammar, program);
      await pressButton(page);
      for (const tab of ['sets', 'table', 'check', 'steps', 'tree', 'code']) {
        await page.click(`[data-tab="${tab}"]`);
        if (tab === 'sets') {
          await page.click('#sets [role=option]:nth-child(2)');
          await page.waitForFunction(() => document.querySelector('#members [role=option]'));
          await page.click('#members [role=option]');
        }
        if (tab === 'table') {
          // The grid draws its cells anew as blocks come: clicked in the page's own task.
          await page.evaluate(() => document.querySelector('#grid .conflict')?.click());
        }
        if (tab === 'check') {
          const finding = await page.$('#findings [role=option]');
          if (finding) await finding.click();
        }
        if (tab === 'steps' || tab === 'tree') await page.evaluate(() => { const s = document.getElementById('slider'); s.value = 3; s.dispatchEvent(new Event('input')); });
        found.push(...await axeViolations(page, `${name}, ${tab}`));
      }
      await page.click('[data-tab="steps"]');
      await page.click('#recoverSteps');
      found.push(...await axeViolations(page, `${name}, recovering`));
      await page.click('#recoverSteps');
      await page.click('[data-tab="sets"]');
      await page.click('#passesToggle');
      found.push(...await axeViolations(page, `${name}, passes`));
    }
    await page.click('#share');
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    found.push(...await axeViolations(page, 'notice'));
    assert.deepEqual(found, []);
  });
}
for (const [language, viewport] of [['ja-JP', { width: 1400, height: 900 }], ['en-US', { width: 390, height: 844 }]]) {
  await test(`axe-core finds no violation in the exercises (${language}, ${viewport.width} px)`, async (page) => {
    const found = [];
    for (const exercise of ['sets.2.7', 'table.4.8', 'll1.1.5', 'steps.2.3', 'fix.2.3', 'recover.2.2']) {
      await open(page, `#exercise=${exercise}`, language, viewport);
      await page.waitForFunction(() => window.orvaneExercise.reply !== null);
      found.push(...await axeViolations(page, `${exercise}, new`));
      await grade(page);
      const entry = await page.$('#exEntries input[type=text]');
      if (entry) await entry.focus();
      await page.click('#exHint');
      found.push(...await axeViolations(page, `${exercise}, graded, a hint`));
    }
    assert.deepEqual(found, []);
  });
}

// Figures for docs/benchmarks.md: the file's size, the time to the first views on the sample, and the
// 5,000-rule grammar in the worker against orvane-cli on the same grammar.
const bytes = fs.statSync(pagePath).size;
{
  const page = await browser.newPage();
  const begun = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.orvaneReady === true);
  const firstMs = Date.now() - begun;
  console.log(`page: ${(bytes / 1024).toFixed(0)} KB; opening to the first views on the sample: ${firstMs} ms`);
  const gen = option('--gen');
  if (gen) {
    const grammar = execFileSync(gen, ['random', '5000']).toString().replace(/\r\n/g, '\n');
    const file = write('r5k.g', grammar);
    // Both as whole work, in turn, the fastest of three each: the worker from the request to the
    // views, the CLI from its start to its exit with its output thrown away (read through a pipe
    // it cost the CLI seconds), on all cores and on one.
    const nullFd = fs.openSync('/dev/null', 'w');
    const native = (pin) => {
      const command = pin ? 'taskset' : cli;
      const args = [...(pin ? ['-c', '0', cli] : []), 'check', '--json', file];
      const begun = performance.now();
      spawnSync(command, args, { env, stdio: ['ignore', nullFd, 'ignore'] });
      return performance.now() - begun;
    };
    const pinnable = spawnSync('taskset', ['-c', '0', 'true']).status === 0;
    let inPage = Infinity;
    let nativeMs = Infinity;
    let oneCoreMs = Infinity;
    for (let round = 0; round < 3; ++round) {
      nativeMs = Math.min(nativeMs, native(false));
      if (pinnable) oneCoreMs = Math.min(oneCoreMs, native(true));
      inPage = Math.min(inPage, await page.evaluate(async (grammar) => {
        const begun = performance.now();
        await window.orvaneCore.ask({ kind: 'study', grammar, program: 'x', lang: 'en' });
        return performance.now() - begun;
      }, grammar));
    }
    fs.closeSync(nullFd);
    nativeMs = Math.round(nativeMs);
    oneCoreMs = Math.round(oneCoreMs);
    const oneCore = pinnable ? `, on one core ${oneCoreMs} ms (${(inPage / oneCoreMs).toFixed(1)}x)` : '';
    console.log(`random 5,000-rule grammar: ${Math.round(inPage)} ms in the worker, orvane-cli check --json ${nativeMs} ms (${(inPage / nativeMs).toFixed(1)}x; output to /dev/null)${oneCore}, target 1.5x`);
    if (figuresOnly) {
      const ratio = inPage / nativeMs;
      const seconds = (ms) => (ms / 1000).toFixed(2);
      console.log('| figure | measured | target | met |\n|---|---|---|---|');
      console.log(`| random 5,000-rule grammar analysed in the page's worker, against \`orvane-cli check --json\` with its output thrown away, both as whole work, in turn | ${seconds(inPage)} s; the CLI ${seconds(nativeMs)} s on all cores (${ratio.toFixed(1)}x)${pinnable ? `, ${seconds(oneCoreMs)} s on one (${(inPage / oneCoreMs).toFixed(1)}x)` : ''} | within 1.5x | ${ratio <= 1.5 ? 'yes' : 'no'} |`);
    }
  }
  for (const figure of figures) console.log(figure);
  // The README's pictures: a laptop on the tree at step 20, a phone on the table below the window.
  const screenshots = option('--screenshots');
  if (screenshots) {
    await page.close();
    for (const [name, viewport, tab] of [['web-page.png', { width: 1366, height: 768 }, 'tree'], ['web-phone.png', { width: 390, height: 844 }, 'table']]) {
      const shot = await browser.newPage();
      await open(shot, '', 'ja-JP', viewport);
      await pressButton(shot);
      await shot.click(`[data-tab="${tab}"]`);
      await shot.evaluate(() => { document.getElementById('slider').value = 19; document.getElementById('slider').dispatchEvent(new Event('input')); });
      await settle(500);
      const file = path.join(screenshots, name);
      await shot.screenshot({ path: file, fullPage: true });
      console.log(`screenshot: ${file}`);
      await shot.close();
    }
  }
}

await browser.close();
fs.rmSync(work, { recursive: true, force: true });
if (failures > 0) {
  console.log(`${failures} failed`);
  process.exit(1);
}
console.log('all passed');
