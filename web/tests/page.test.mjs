// The page in headless Chromium, from disk, against orvane-cli on the same files.
//   node page.test.mjs PAGE CLI [--screenshot PNG] [--gen ORVANE_GEN]
// Chromium is the system's (/usr/bin/chromium, or $CHROMIUM); nothing downloads a browser.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const [pagePath, cli] = process.argv.slice(2);
const option = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
};
if (!pagePath || !cli) {
  console.error('usage: node page.test.mjs PAGE CLI [--screenshot PNG] [--gen ORVANE_GEN]');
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
async function test(name, body) {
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
async function open(page, fragment = '', language = 'en-US') {
  await page.evaluateOnNewDocument((language) => {
    Object.defineProperty(navigator, 'language', { get: () => language });
  }, language);
  await page.setViewport({ width: 1400, height: 900 });
  await page.goto(url + fragment);
  await page.waitForFunction(() => window.orvaneReady === true, { timeout: 30000 });
}

// Puts texts into the boxes as a user types them, and waits for the views of them.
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
  const boxes = await page.evaluate(() => ({
    list: document.getElementById('List1').items,
    result: document.getElementById('Text3').value,
    coreResult: document.getElementById('Text3').coreText,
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
    assert.deepEqual(pressed.shown.map((d) => d.message.replace(/\n\n\[Cancel\] 以降を表示しない$/, '')), expected.messages);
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
    const shown = await page.evaluate(() => window.orvaneShown);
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
    assert.equal(await page.$eval('#findings', (list) => list.children.length), check.findings.length);
    const trace = cliJson('trace', '--json', g, p);
    const { rows: traceRows, ...traceEnd } = trace;
    assert.deepEqual(shown.trace, traceEnd);
    const asked = JSON.parse(await page.evaluate(() => window.orvaneCore.ask({ kind: 'steps', from: 0, count: 1000, lang: 'en' })));
    assert.deepEqual(asked.map(({ node, ...row }) => row), traceRows.slice(0, 1000));
    const rows = await page.evaluate(() => [...document.querySelectorAll('#stepsGrid tr')].slice(1)
      .map((tr) => [...tr.children].map((td) => td.textContent)));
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

await test('study views follow typing, in Japanese', async (page) => {
  await open(page, '', 'ja-JP');
  assert.equal(await page.$eval('[data-tab="table"]', (b) => b.textContent), '構文解析表');
  assert.equal(await page.$eval('#pane-sets th:nth-child(3)', (th) => th.textContent), 'FIRST集合');
  const before = await page.evaluate(() => window.orvaneViews);
  await page.click('#Text2');
  await page.keyboard.press('End');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  await page.keyboard.type('Z := z | #\n');
  await page.waitForFunction((before) => window.orvaneViews > before, { timeout: 30000 }, before);
  const names = await page.$$eval('#pane-sets tr td:first-child', (tds) => tds.map((td) => td.textContent));
  assert.equal(names.at(-1), 'Z');
  const findings = await page.$$eval('#findings li', (items) => items.map((li) => li.textContent));
  assert.ok(findings.some((f) => f.includes('到達できない')), findings.join('\n'));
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
    const result = document.getElementById('Text3').coreText;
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
  const line = await page.$eval('#findings [data-line="4"]', (item) => { item.focus(); return Number(item.dataset.line); });
  assert.equal(line, 4);
  await page.keyboard.press('Enter');
  const lineStart = grammar.split('\n').slice(0, 3).join('\n').length + 1;
  assert.deepEqual(await boxes(), { grammar, program: 'a a', selection: [lineStart, lineStart] });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Text2');
  await page.click('[data-tab="table"]');
  await page.$eval('td.conflict', (cell) => cell.focus());
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  const after = await boxes();
  assert.equal(after.grammar, grammar);
  assert.equal(after.program, 'a a');
  assert.equal(after.selection[0], after.selection[1]);
  assert.match(await page.$eval('.claims', (box) => box.textContent), /A := B/);
});

await test('a member of a set and a cell show their proofs as orvane-cli why gives them', async (page) => {
  await open(page);
  const g = write('why.txt', await page.$eval('#Text2', (box) => box.value));
  const proofOf = (...question) => {
    const json = cliJson('why', '--json', g, ...question);
    return (json.holds ? json.text : json.why).trimEnd().split('\n').map((line) => line.trim());
  };
  const asked = async (click) => {
    const before = await page.evaluate(() => window.orvaneWhys || 0);
    await click();
    await page.waitForFunction((before) => (window.orvaneWhys || 0) > before, { timeout: 30000 }, before);
  };
  await asked(() => page.evaluate(() => {
    const row = [...document.querySelectorAll('#setsGrid tr')].find((tr) => tr.cells[0]?.textContent === 'Slist');
    [...row.cells[2].querySelectorAll('button')].find((b) => b.textContent === 'id').click();
  }));
  assert.deepEqual(await page.$$eval('#setsProof li', (items) => items.map((li) => li.textContent)), proofOf('first', 'Slist', 'id'));
  assert.match(await page.$eval('#setsProof', (box) => box.textContent), /rules on lines 6, 4, 2, 1, 7/);
  // Enter on whether E' can vanish.
  await page.evaluate(() => {
    const row = [...document.querySelectorAll('#setsGrid tr')].find((tr) => tr.cells[0]?.textContent === "E'");
    row.cells[1].querySelector('button').focus();
  });
  await asked(() => page.keyboard.press('Enter'));
  assert.deepEqual(await page.$$eval('#setsProof li', (items) => items.map((li) => li.textContent)), proofOf('nullable', "E'"));
  await page.click('[data-tab="table"]');
  await asked(() => page.evaluate(() => {
    const grid = document.getElementById('grid');
    const column = [...grid.rows[0].cells].findIndex((th) => th.textContent === ')');
    const row = [...grid.rows].find((tr) => tr.cells[0].textContent === "E'");
    row.cells[column].click();
  }));
  assert.deepEqual(await page.$$eval('#cellProof li', (items) => items.map((li) => li.textContent)), proofOf('cell', "E'", ')'));
  // The passes of sets --passes.
  await page.click('[data-tab="sets"]');
  await page.click('#passesToggle');
  assert.equal(await page.$eval('#passes', (pre) => pre.textContent),
    execFileSync(cli, ['sets', '--passes', g], { env }).toString());
});

await test('a rejection selects its token, opens the steps at the failing step and says where', async (page) => {
  await open(page);
  const grammar = await page.$eval('#Text2', (box) => box.value);
  const cases = [
    { program: 'id +\n  ( id id', token: 'id', from: 12, status: 'line 2, column 8: expected then or else or do' },
    { program: '{\tid\tthen }', token: 'then', from: 5, status: 'line 1, column 6: expected } or ,' },
    { program: 'id + \u3000x', token: '\u3000x', from: 5, status: 'line 1, column 6: expected ( or id or const' },
  ];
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
  const shown = await page.evaluate(() => window.orvaneShown);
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
  assert.equal(await page.evaluate(() => window.orvaneShown.sets.nonterminals.length), 1);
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
  const shownTexts = await page.evaluate(() => ({
    list: [...document.querySelectorAll('#List1 .row')].map((row) => row.textContent).join('\n'),
    result: document.getElementById('Text3').value,
    sets: document.getElementById('pane-sets').textContent,
    table: document.getElementById('pane-table').textContent,
    steps: document.getElementById('stepsTable').textContent,
    tree: document.getElementById('tree').textContent,
    findings: [...document.querySelectorAll('#findings li')].map((li) => li.textContent),
  }));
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
  assert.match(changed.progress, /2 done, 1 all right, 0 right in a row/);
  // The progress stays with the browser.
  await page.reload();
  await page.waitForFunction(() => window.orvaneReady === true && window.orvaneExercise.reply !== null);
  assert.match(await page.evaluate(() => document.getElementById('exProgress').textContent), /2 done, 1 all right, 0 right in a row/);
  await page.click('#share');
  assert.equal(await page.evaluate(() => location.hash), '#exercise=sets.2.7');
  // Leaving brings the views back.
  await page.click('#exLeave');
  assert.notEqual(await page.evaluate(() => getComputedStyle(document.querySelector('.study')).display), 'none');
});

await test('a fixed grammar is graded by being LL(1) and by its language', async (page) => {
  await open(page, '#exercise=fix.2.3');
  await page.waitForFunction(() => window.orvaneExercise.reply !== null);
  await fillExercise(page, cliText('exercise', 'new', '--kind', 'fix', '--level', '2', '--seed', '3', '--answer'));
  assert.equal((await grade(page)).score, 'Score: 2 of 2 right');
  const same = await grade(page);
  assert.deepEqual(same.rows.map((row) => [row[0], row[2]]), [['LL(1)', 'right'], ['same language', 'right']]);
  await page.evaluate(() => { document.getElementById('exFix').value = 'S := x'; });
  const wrong = await grade(page);
  assert.equal(wrong.score, 'Score: 1 of 2 right');
  assert.match(wrong.rows[1][3], /is a sentence of/);
});

// Figures for the README: the file's size, the time to the first views on the sample, and the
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
    const started = Date.now();
    cliJson('check', '--json', file);
    const nativeMs = Date.now() - started;
    const inPage = await page.evaluate(async (grammar) => {
      const begun = performance.now();
      await window.orvaneCore.ask({ kind: 'study', grammar, program: 'x', lang: 'en' });
      return performance.now() - begun;
    }, grammar);
    console.log(`random 5,000-rule grammar: ${Math.round(inPage)} ms in the worker, orvane-cli check --json ${nativeMs} ms (${(inPage / nativeMs).toFixed(1)}x)`);
  }
  const screenshot = option('--screenshot');
  if (screenshot) {
    await page.close();
    const shot = await browser.newPage();
    await open(shot, '', 'ja-JP');
    await pressButton(shot);
    await shot.click('[data-tab="tree"]');
    await shot.evaluate(() => { document.getElementById('slider').value = 19; document.getElementById('slider').dispatchEvent(new Event('input')); });
    await new Promise((resolve) => setTimeout(resolve, 300));
    await shot.screenshot({ path: screenshot });
    console.log(`screenshot: ${screenshot}`);
  }
}

await browser.close();
fs.rmSync(work, { recursive: true, force: true });
if (failures > 0) {
  console.log(`${failures} failed`);
  process.exit(1);
}
console.log('all passed');
