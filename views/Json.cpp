/*
 * Turns the analysis results of a grammar (rules, sets, table, conflicts, findings) and the runs
 * over it (traces, trees, conversions) into JSON text. The larger writers compose the smaller
 * ones: the check and table writers call those for rules and conflicts, and pass their optional
 * piece callback down so that a caller can empty the output while a long listing grows. Names and
 * rules that recur in cells and conflicts are escaped once into Quoted and then placed raw. The
 * two Stream functions skip the shared output string and send one row or node at a time to an
 * ostream.
 */
#include "views/Json.h"

#include <algorithm>
#include <future>

#include "analysis/Pool.h"
#include "analysis/Witness.h"
#include "views/CheckText.h"
#include "views/ConflictText.h"
#include "views/TableGrid.h"
#include "views/TreeModel.h"

namespace Orvane {
namespace {

// Writes an object from nonterminal name to array of symbol names. The index into sets is also the
// grammar's row, so sets must be in row order. piece runs before a set's key is written, when the
// previous set is complete but the object is still open, so it must leave the writer's nesting
// alone.
void SetsByName(JsonWriter& json, const Grammar& grammar, const std::vector<SymbolSet>& sets,
                const std::function<void()>& piece = nullptr) {
  json.BeginObject();
  for (size_t row = 0; row < sets.size(); ++row) {
    if (piece) piece();
    json.Key(grammar.RowName(row)).BeginArray();
    for (const SymbolId member : sets[row]) json.String(grammar.Name(member));
    json.EndArray();
  }
  json.EndObject();
}

// The grammar's symbols, columns and rules as JSON strings, quoted and escaped once for a
// listing that writes each of them many times.
struct Quoted {
  explicit Quoted(const Grammar& grammar) {
    // Sized by the id limit rather than the number of symbols, so that an id can index the vector
    // directly. A slot whose id ForEach does not visit stays empty, and an empty text placed raw
    // would not be a JSON value.
    Symbols.resize(grammar.Symbols.IdLimit());
    grammar.Symbols.ForEach(
        [&](SymbolId id) { AppendJsonString(Symbols[static_cast<size_t>(id)], grammar.Name(id)); });
    // The bound is inclusive because EndColumn() is itself a column, the one for "$"; with 4
    // terminals in columns 0 to 3 and the end at 4, five texts are made.
    for (size_t column = 0; column <= grammar.EndColumn(); ++column) {
      AppendJsonString(Columns.emplace_back(), grammar.ColumnName(column));
    }
    for (const Rule& rule : grammar.Rules)
      AppendJsonString(Rules.emplace_back(), RuleText(grammar, rule));
  }
  const std::string& Symbol(SymbolId id) const { return Symbols[static_cast<size_t>(id)]; }

  std::vector<std::string> Symbols;  // by id
  std::vector<std::string> Columns;
  // In the order of grammar.Rules, so a table cell or a claim's RuleIndex indexes it directly.
  std::vector<std::string> Rules;
};

// Every cell, row by row: [row, column, rule or null].
void WriteCells(JsonWriter& json, const Grammar& grammar,
                const std::function<void()>& piece = nullptr) {
  const Quoted quoted(grammar);
  // A named std::string, so that both branches of the choice of rule below are const strings and
  // the result binds by reference; a literal there would make a temporary string, and copy the
  // rule's text, for each cell.
  static const std::string kNull = "null";
  json.BeginArray();
  const ParseTable& table = grammar.Table;
  for (size_t row = 0; row < table.Rows; ++row) {
    // Called between rows only: a table of 3 rows calls it twice, and the last row stays in the
    // output until a later writer or the caller takes it.
    if (piece && row > 0) piece();
    const std::string& name = quoted.Symbol(grammar.Symbols.RowSymbol(row));
    for (size_t column = 0; column < table.Columns; ++column) {
      const std::int32_t cell = table.At(row, column);
      const std::string& rule =
          cell == ParseTable::kNoRule ? kNull : quoted.Rules[static_cast<size_t>(cell)];
      json.RawArray(3, [&](size_t k) -> const std::string& {
        return k == 0 ? name : k == 1 ? quoted.Columns[column] : rule;
      });
    }
  }
  json.EndArray();
}

// {"sentence": [tokens], "at": k, "derivation": [rule indices], "step": j}, or null and why.
void WriteWitness(JsonWriter& json, const Grammar& grammar, const Quoted& quoted,
                  const Witness& witness, Lang lang) {
  // The members go into the claim's object that the caller has open. "why" appears only beside a
  // null witness, so a reader can test "witness" first.
  if (!witness.Found) {
    json.Key("witness").Null();
    json.Key("why").String(WhyText(grammar, witness, lang));
    return;
  }
  json.Key("witness").BeginObject();
  json.Key("sentence").RawArray(witness.Sentence.size(), [&](size_t k) -> const std::string& {
    return quoted.Symbol(witness.Sentence[k]);
  });
  json.Key("at").Integer(static_cast<std::int64_t>(witness.At));
  json.Key("derivation").IntegerArray(witness.Derivation.begin(), witness.Derivation.end());
  json.Key("step").Integer(static_cast<std::int64_t>(witness.Step));
  json.EndObject();
}

// witnessOf(k): claim k's witness, or null for none; asked claim by claim in order.
void WriteConflictJson(JsonWriter& json, const Grammar& grammar, const Quoted& quoted,
                       const CellConflict& conflict,
                       const std::function<const Witness*(size_t)>& witnessOf, Lang lang) {
  // Needs at least one claim. The first is the one the table kept, and the later ones are
  // classified against it, which is why "kind" is left out for k = 0.
  const TableClaim& kept = conflict.Claims.front();
  json.BeginObject();
  json.Key("cell").RawArray(2, [&](size_t k) -> const std::string& {
    return k == 0 ? quoted.Symbol(grammar.Symbols.RowSymbol(conflict.Row))
                  : quoted.Columns[conflict.Column];
  });
  json.Key("kept").Raw(quoted.Rules[kept.RuleIndex]);
  json.Key("claims").BeginArray();
  for (size_t k = 0; k < conflict.Claims.size(); ++k) {
    const TableClaim& claim = conflict.Claims[k];
    json.BeginObject();
    json.Key("rule").Raw(quoted.Rules[claim.RuleIndex]);
    json.Key("index").Integer(static_cast<std::int64_t>(claim.RuleIndex));
    json.Key("via").String(claim.ViaFollow ? "follow" : "first");
    if (k > 0) json.Key("kind").String(KindName(KindOf(grammar, kept, claim)));
    // A null pointer leaves out both "witness" and "why", unlike a witness that was searched for
    // and not found, which gives null and a reason. The pointer is used up before the next call of
    // witnessOf, which may reuse the same buffer.
    if (const Witness* const witness = witnessOf(k))
      WriteWitness(json, grammar, quoted, *witness, lang);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace

void WriteRulesJson(JsonWriter& json, const Grammar& grammar) {
  json.BeginArray();
  for (const Rule& rule : grammar.Rules) json.String(RuleText(grammar, rule));
  json.EndArray();
}

void WriteConflictsJson(JsonWriter& json, const Grammar& grammar,
                        const std::vector<CellConflict>& conflicts, Lang lang) {
  const Quoted quoted(grammar);
  json.BeginArray();
  for (const CellConflict& conflict : conflicts) {
    const std::vector<Witness>& held = conflict.Witnesses;
    // Claims beyond the stored witnesses get no witness member, so conflicts whose witnesses were
    // not filled in can still be written.
    WriteConflictJson(
        json, grammar, quoted, conflict,
        [&](size_t k) { return k < held.size() ? &held[k] : nullptr; }, lang);
  }
  json.EndArray();
}

void WriteConflictsJson(JsonWriter& json, const Grammar& grammar,
                        const std::vector<CellConflict>& conflicts, Lang lang,
                        const WitnessSearches* searches, const std::function<void()>& piece) {
  // Without searches the stored witnesses are written in one go, and piece runs once at the end,
  // even for an empty list.
  if (searches == nullptr) {
    WriteConflictsJson(json, grammar, conflicts, lang);
    if (piece) piece();
    return;
  }
  // A batch of conflicts written on every core, each with its witnesses into a text of its own,
  // the witnesses dropped once written; the texts are then placed in order. While one batch is
  // placed, the next is being written.
  constexpr size_t kBatch = 1024;
  std::vector<std::string> made(std::min(kBatch, conflicts.size()));
  // The two buffers trade places: one is placed in the output while the other is filled. They are
  // declared before the future, whose destructor waits for its task, so an exception thrown by
  // piece cannot leave the task writing into destroyed strings.
  std::vector<std::string> ahead(made.size());
  Pool& pool = Pool::Shared();
  const Quoted quoted(grammar);
  // Fills into[0] up to into[count - 1] with the conflicts starting at from. Each index writes
  // only its own string and quoted is only read, so the pool's threads need no lock. Entries past
  // count keep the text of an earlier batch.
  const auto make = [&](size_t from, std::vector<std::string>& into) {
    const size_t count = std::min(kBatch, conflicts.size() - from);
    pool.ForEach(count, [&](size_t k, size_t) {
      // The writer appends to its string, so the text of the batch that last used this slot has to
      // go first.
      into[k].clear();
      JsonWriter part(into[k]);
      const CellConflict& conflict = conflicts[from + k];
      // Each witness made as it is written, into the thread's one buffer.
      WriteConflictJson(
          part, grammar, quoted, conflict,
          [&](size_t c) { return searches->Made(conflict, c, true); }, lang);
    });
  };
  json.BeginArray();
  // The first batch is made before the loop, since there is nothing to place meanwhile.
  if (!conflicts.empty()) make(0, made);
  for (size_t from = 0; from < conflicts.size(); from += kBatch) {
    // Limits the placing to what this batch filled. With 2500 conflicts the batches are 1024, 1024
    // and 452; the third reuses the first one's buffer, whose last 572 strings are stale and must
    // not be written.
    const size_t count = std::min(kBatch, conflicts.size() - from);
    const size_t next = from + kBatch;
    std::future<void> making;
    if (next < conflicts.size()) {
      making = std::async(std::launch::async, [&, next] { make(next, ahead); });
    }
    for (size_t k = 0; k < count; ++k) json.Raw(made[k]);
    if (piece) piece();
    // Has to come before the swap, because the task is still writing into ahead. get() also
    // rethrows here what the task threw. Waiting in each round means that no two batches are being
    // made at once.
    if (making.valid()) making.get();
    made.swap(ahead);
  }
  json.EndArray();
}

void WriteSetsJson(JsonWriter& json, const Grammar& grammar) {
  WriteSetsJson(json, grammar, nullptr);
}

void WriteSetsJson(JsonWriter& json, const Grammar& grammar, const std::function<void()>& piece) {
  json.BeginObject();
  json.Key("nonterminals").StringArray({grammar.Nonterminals.begin(), grammar.Nonterminals.end()});
  json.Key("terminals").StringArray({grammar.Terminals.begin(), grammar.Terminals.end()});
  json.Key("nullable").BeginArray();
  // Nullable is indexed by row, so the names come in the order of the nonterminals' rows.
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    if (grammar.Nullable[row]) json.String(grammar.RowName(row));
  }
  json.EndArray();
  json.Key("first");
  SetsByName(json, grammar, grammar.FirstSets, piece);
  json.Key("follow");
  SetsByName(json, grammar, grammar.FollowSets, piece);
  json.EndObject();
}

void WriteTableJson(JsonWriter& json, const Grammar& grammar,
                    const std::vector<CellConflict>& conflicts, Lang lang, bool withCells) {
  // Seven arguments match only the longer overload, whose sync defaults to null, so no "synch"
  // member is written.
  WriteTableJson(json, grammar, conflicts, lang, withCells, nullptr, nullptr);
}

void WriteTableJson(JsonWriter& json, const Grammar& grammar,
                    const std::vector<CellConflict>& conflicts, Lang lang, bool withCells,
                    const WitnessSearches* searches, const std::function<void()>& piece,
                    const SyncTable* sync) {
  json.BeginObject();
  json.Key("columns").BeginArray();
  for (size_t column = 0; column < grammar.EndColumn() + 1; ++column) {
    json.String(grammar.ColumnName(column));
  }
  json.EndArray();
  json.Key("rows").StringArray({grammar.Nonterminals.begin(), grammar.Nonterminals.end()});
  json.Key("rules");
  WriteRulesJson(json, grammar);
  if (withCells) {
    json.Key("cells");
    WriteCells(json, grammar, piece);
  }
  json.Key("conflicts");
  // The longer overload is needed for piece alone too: given null searches it falls back to the
  // stored witnesses and still calls piece.
  if (searches != nullptr || piece) {
    WriteConflictsJson(json, grammar, conflicts, lang, searches, piece);
  } else {
    WriteConflictsJson(json, grammar, conflicts, lang);
  }
  if (sync != nullptr) {
    // A sparse list: only marked cells are written, so a table without them gives an empty array,
    // while a null sync leaves the key out altogether.
    json.Key("synch").BeginArray();
    for (size_t r = 0; r < sync->Rows; ++r) {
      for (size_t c = 0; c < sync->Columns; ++c) {
        if (!sync->At(r, c)) continue;
        json.BeginArray().String(grammar.RowName(r)).String(grammar.ColumnName(c)).EndArray();
      }
    }
    json.EndArray();
  }
  json.EndObject();
}

void WriteFindingJson(JsonWriter& json, const CheckReport& report, const Finding& finding,
                      Lang lang) {
  json.BeginObject();
  json.Key("level").String(finding.Level == Severity::Error ? "error" : "warning");
  json.Key("kind").String(KindName(finding.Kind));
  json.Key("line");
  // Lines count from 1; a finding that belongs to no line carries 0 and gets null.
  if (finding.Line > 0) {
    json.Integer(finding.Line);
  } else {
    json.Null();
  }
  json.Key("text").String(FindingText(report, finding, lang));
  json.EndObject();
}

void WriteFindingsJson(JsonWriter& json, const CheckReport& report, Lang lang,
                       const std::function<void()>& piece) {
  json.BeginArray();
  size_t written = 0;
  for (const Finding& finding : report.Findings) {
    // Runs before the 4096th finding, the 8192nd and so on: 10000 findings give two calls, and
    // fewer than 4096 give none, leaving the output to the caller. The counter moves only when
    // there is a piece.
    if (piece && ++written % 4096 == 0) piece();
    WriteFindingJson(json, report, finding, lang);
  }
  json.EndArray();
}

void WriteCheckJson(JsonWriter& json, const std::string& file, const CheckReport& report, Lang lang,
                    bool withConflicts, const WitnessSearches* searches,
                    const std::function<void()>& piece) {
  json.BeginObject();
  json.Key("file").String(file);
  json.Key("ll1").Bool(report.IsLL1());
  json.Key("summary").String(CheckSummary(file, report, lang));
  // The rules go along with the conflicts because the witnesses' derivations are indices into
  // them.
  if (withConflicts) {
    json.Key("rules");
    WriteRulesJson(json, report.Analysed);
    json.Key("conflicts");
    WriteConflictsJson(json, report.Analysed, report.Conflicts, lang, searches, piece);
  }
  json.Key("findings");
  WriteFindingsJson(json, report, lang, piece);
  json.EndObject();
}

void WriteTraceRowMembers(JsonWriter& json, const TraceRow& row) {
  WriteTraceRowMembers(json, row, StepKindName(row.Kind));
}

// "depth" and "remaining" come from the row's own counts, not from the lengths of the arrays
// beside them. The caller opens and closes the object, and can add members of its own.
void WriteTraceRowMembers(JsonWriter& json, const TraceRow& row, std::string_view kind) {
  json.Key("step").Integer(static_cast<std::int64_t>(row.Step));
  json.Key("kind").String(kind);
  json.Key("depth").Integer(static_cast<std::int64_t>(row.StackDepth));
  json.Key("stack").BeginArray();
  for (const std::string_view symbol : row.Stack) json.String(symbol);
  json.EndArray();
  json.Key("remaining").Integer(static_cast<std::int64_t>(row.Remaining));
  json.Key("input").BeginArray();
  for (const std::string_view token : row.Input) json.String(token);
  json.EndArray();
  json.Key("action").String(row.Action);
}

void WriteRejectionJson(JsonWriter& json, const Grammar& grammar,
                        const std::optional<Rejection>& error) {
  if (!error) {
    json.Null();
    return;
  }
  json.BeginObject();
  json.Key("token").Integer(static_cast<std::int64_t>(error->Token));
  json.Key("line").Integer(error->Line);
  json.Key("column").Integer(error->Column);
  json.Key("expected").BeginArray();
  for (const SymbolId symbol : error->Expected) json.String(grammar.Name(symbol));
  json.EndArray();
  json.EndObject();
}

void WriteTraceEndMembers(JsonWriter& json, const Grammar& grammar, const ParseRun& run,
                          Lang lang) {
  json.Key("steps").Integer(static_cast<std::int64_t>(run.Steps));
  json.Key("accepted").Bool(run.Accepted);
  json.Key("label");
  // Node 0 is the root, so it may be asked for its label only when the tree has nodes.
  if (!run.Tree.Nodes.empty()) {
    json.String(NodeLabel(grammar, run.Tree, 0));
  } else {
    json.Null();
  }
  json.Key("error");
  WriteRejectionJson(json, grammar, run.Error);
  const std::string hint = run.Error ? HintText(grammar, *run.Error, lang) : "";
  // The key is absent, not null, when the run was accepted or the rejection has no hint.
  if (!hint.empty()) json.Key("hint").String(hint);
}

void StreamTraceJson(const Grammar& grammar, const std::vector<TokenCls>& tokens, Lang lang,
                     std::ostream& out) {
  out << "{\"rows\": [";
  std::string line;
  // Stays default-made when the grammar has no nonterminals, since there is then no start symbol
  // to parse from; the end members are still written from it.
  ParseRun result;  // without rules, no row
  if (!grammar.Nonterminals.Empty()) {
    result = TraceParse(
        grammar, StartSymbol(grammar), tokens,
        [&](const TraceRow& row) {
          // Steps count from 1, so the first row gets no comma before it. assign also drops the
          // previous row, which keeps the memory in use to one row at a time.
          line.assign(row.Step == 1 ? "\n" : ",\n");
          JsonWriter json(line);
          json.BeginObject();
          WriteTraceRowMembers(json, row);
          json.EndObject();
          out << line;
        },
        {}, lang);
  }
  // The members after the rows, written into an object of their own whose brace is dropped.
  line.clear();
  JsonWriter json(line);
  json.BeginObject();
  WriteTraceEndMembers(json, grammar, result, lang);
  json.EndObject();
  // substr(1) removes the opening brace, so the members continue the object begun with "rows", and
  // the brace left at the end closes that object. A run of no steps closes the array on the same
  // line, giving "rows": [].
  out << (result.Steps == 0 ? "], " : "\n], ") << std::string_view(line).substr(1) << '\n';
}

void StreamTreeJson(const Grammar& grammar, const ParseTree& tree, std::ostream& out) {
  std::string line = "{\"accepted\": ";
  // A tree without nodes counts as not accepted, and its label is null.
  line += !tree.Nodes.empty() && !tree.Failed() ? "true" : "false";
  line += ", \"label\": ";
  if (!tree.Nodes.empty()) {
    AppendJsonString(line, NodeLabel(grammar, tree, 0));
  } else {
    line += "null";
  }
  line += ", \"nodes\": [";
  out << line;
  const std::vector<std::uint32_t> order = BreadthFirst(tree);
  // The position in the output of the next node's first child. Breadth-first order places the
  // children of successive nodes one group after another, and the root takes position 0. If the
  // root has 2 children and the first of them has 3, the root lists 1 and 2, the next node 3, 4
  // and 5, and the one after it starts at 6. The numbers are therefore positions in "nodes", not
  // indices into tree.Nodes.
  size_t firstChild = 1;  // in breadth-first order
  for (size_t k = 0; k < order.size(); ++k) {
    const TTNode& node = tree.Nodes[order[k]];
    line.assign(k == 0 ? "\n" : ",\n");
    JsonWriter json(line);
    json.BeginObject();
    json.Key("label").String(NodeLabel(grammar, tree, order[k]));
    json.Key("kind").String(NodeKindName(node.Kind));
    json.Key("children").BeginArray();
    for (size_t c = 0; c < node.SubNodeCount; ++c) {
      json.Integer(static_cast<std::int64_t>(firstChild + c));
    }
    // Moves past this node's children, also when there are none; skipping it for one node would
    // shift the indices of the nodes after it.
    firstChild += node.SubNodeCount;
    json.EndArray();
    json.EndObject();
    out << line;
  }
  out << (order.empty() ? "]}\n" : "\n]}\n");
}

void WriteConvertMembers(JsonWriter& json, const std::vector<std::string>& messages,
                         const ConvertOutput& output, const std::function<void()>& afterItem) {
  json.Key("messages").StringArray(messages);
  json.Key("list").BeginArray();
  // Items are handed over one by one as views and written at once, so the list is not first
  // gathered into a vector as the messages are.
  output.ListItems.ForEach([&](std::string_view item) {
    json.String(item);
    if (afterItem) afterItem();
  });
  json.EndArray();
  if (afterItem) {
    // The result can be long as well, so the callback goes along to the string writer; it must not
    // take its calls as a count of list items.
    json.Key("result").String(output.ResultText, afterItem);
  } else {
    json.Key("result").String(output.ResultText);
  }
}

}  // namespace Orvane
