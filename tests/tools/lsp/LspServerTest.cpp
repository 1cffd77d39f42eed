// qmtool lsp: a client speaks the protocol to the real server process.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "definition/ShippedDefinition.h"
#include "definition/TempFolder.h"
#include "tools/lsp/LspClient.h"

namespace {

using Json = nlohmann::json;

// The server reads the include from disk. FOO is used in GAME.CON and BAR is not, which the rename
// and symbol tests rely on.
const std::string kDefinesFile = "define FOO 5\r\ndefine BAR 6\r\n";
// The trailing numbers are the zero-based lines that the protocol positions below use. The include
// names "defs.con" in lower case, while the file is written as DEFS.CON.
const std::string kGame =
    "include defs.con\r\n"           // 0
    "state pain\r\n"                 // 1
    "  sizeat 10 20\r\n"             // 2
    "ends\r\n"                       // 3
    "actor LIZTROOP 100\r\n"         // 4
    "  state pain // a comment\r\n"  // 5
    "  ifcount FOO state pain\r\n"   // 6
    "enda\r\n";                      // 7

// A protocol position: a zero-based line and a character counted in UTF-16 units.
Json At(int line, int character) {
  return {{"line", line}, {"character", character}};
}

// The end of a range lies just past its last character: Range(6, 20, 6, 23) covers three
// characters.
Json Range(int line, int start, int endLine, int end) {
  return {{"start", At(line, start)}, {"end", At(endLine, end)}};
}

// Each test gets its own folder, with the shipped definition saved there, and a running server
// started with that definition. The client and its server end with the fixture.
class LspProtocol : public ::testing::Test {
 protected:
  LspProtocol() {
    LoadShippedDefinition().SaveBinary(folder_.File("duke3d.qmp"));
    client_ = std::make_unique<LspClient>(folder_.File("duke3d.qmp"));
  }

  // Writes the fixture scripts, opens GAME.CON and waits for its first findings.
  Json OpenGame(const std::string& game = kGame, const std::string& defs = kDefinesFile) {
    // Both files are on disk before Open, so the server can read the include when it checks. The
    // open document's text itself comes from the client.
    folder_.Write("DEFS.CON", defs);
    game_ = folder_.Write("GAME.CON", game);
    // Initialize comes before Open; a request sent before it gets -32002 (see the last tests).
    client_->Initialize();
    client_->Open(game_, game);
    return client_->WaitFor("textDocument/publishDiagnostics")["params"];
  }

  // This member hides the free At, so the free one is reached here as ::At.
  Json At(const std::string& method, int line, int character) {
    return client_->Request(method, {{"textDocument", {{"uri", LspClient::UriOf(game_)}}},
                                     {"position", ::At(line, character)}});
  }

  TempFolder folder_;
  std::unique_ptr<LspClient> client_;
  std::string game_;
};

// Change kind 2 is incremental sync, and the rename provider is an object with prepareProvider
// rather than plain true. After shutdown (null result) and exit, closing the input must give exit
// status 0.
TEST_F(LspProtocol, InitializesShutsDownAndExits) {
  const Json answer = client_->Initialize();
  const Json& capabilities = answer["result"]["capabilities"];
  EXPECT_EQ(capabilities["textDocumentSync"]["change"], 2);  // incremental
  for (const char* provider :
       {"documentSymbolProvider", "workspaceSymbolProvider", "hoverProvider", "definitionProvider",
        "referencesProvider"})
    EXPECT_EQ(capabilities[provider], true) << provider;
  EXPECT_EQ(capabilities["renameProvider"]["prepareProvider"], true);
  EXPECT_TRUE(capabilities.contains("completionProvider"));
  EXPECT_TRUE(capabilities.contains("signatureHelpProvider"));
  EXPECT_TRUE(client_->Request("shutdown", nullptr)["result"].is_null());
  client_->Notify("exit", nullptr);
  EXPECT_EQ(client_->CloseAndWait(), 0);
}

TEST_F(LspProtocol, PublishesTheCheckersFindingsAndFreshOnesAfterAChange) {
  const Json clean = OpenGame();
  EXPECT_EQ(clean["uri"], LspClient::UriOf(game_));
  EXPECT_EQ(clean["diagnostics"], Json::array());

  std::string broken = kGame;
  broken.replace(broken.find("ifcount FOO state pain"), 22, "ifcount FOO state pan\r\n  frob");
  client_->Change(game_, broken, 2);
  const Json diagnostics = client_->WaitFor("textDocument/publishDiagnostics")["params"];
  EXPECT_EQ(diagnostics["version"], 2);
  ASSERT_EQ(diagnostics["diagnostics"].size(), 2u) << diagnostics.dump();
  EXPECT_EQ(diagnostics["diagnostics"][0]["range"], Range(6, 20, 6, 23));
  EXPECT_EQ(diagnostics["diagnostics"][0]["severity"], 1);
  EXPECT_EQ(diagnostics["diagnostics"][0]["message"], "undefined state 'pan'");
  EXPECT_EQ(diagnostics["diagnostics"][1]["range"], Range(7, 2, 7, 6));
  EXPECT_EQ(diagnostics["diagnostics"][1]["severity"], 2);
  EXPECT_EQ(diagnostics["diagnostics"][1]["message"], "unknown word 'frob'");

  // Going back to the first text sends an empty list again, so the client drops the old findings.
  client_->Change(game_, kGame, 3);
  EXPECT_EQ(client_->WaitFor("textDocument/publishDiagnostics")["params"]["diagnostics"],
            Json::array());
}

// Incremental sync: each change replaces its range of the text the changes before it made. A
// change outside the text is refused with a line in the client's log, and the text stays.
TEST_F(LspProtocol, AppliesRangedChangesAndRefusesOnesOutsideTheText) {
  // One didChange notification can carry several ranged edits, which are applied in order.
  OpenGame();
  auto change = [&](Json changes, int version) {
    client_->Notify("textDocument/didChange",
                    {{"textDocument", {{"uri", LspClient::UriOf(game_)}, {"version", version}}},
                     {"contentChanges", changes}});
  };
  auto edit = [](Json range, std::string text) { return Json{{"range", range}, {"text", text}}; };
  // In "  ifcount FOO state pain", "pain" spans characters 20 to 24. Replacing it with "pan"
  // leaves one finding, at 20 to 23.
  change({edit(Range(6, 20, 6, 24), "pan")}, 2);
  Json diagnostics = client_->WaitFor("textDocument/publishDiagnostics")["params"];
  ASSERT_EQ(diagnostics["diagnostics"].size(), 1u) << diagnostics.dump();
  EXPECT_EQ(diagnostics["diagnostics"][0]["range"], Range(6, 20, 6, 23));

  // Two lines put before the first: the state they define is found, and the lines below move.
  change({edit(Range(0, 0, 0, 0), "state pan\nends\n"), edit(Range(8, 23, 8, 23), "x")}, 3);
  diagnostics = client_->WaitFor("textDocument/publishDiagnostics")["params"];
  ASSERT_EQ(diagnostics["diagnostics"].size(), 1u) << diagnostics.dump();
  EXPECT_EQ(diagnostics["diagnostics"][0]["message"], "undefined state 'panx'");
  EXPECT_EQ(diagnostics["diagnostics"][0]["range"], Range(8, 20, 8, 24));

  change({edit(Range(8, 23, 8, 24), ""), edit(Range(40, 0, 40, 3), "frob")}, 4);
  const Json log = client_->WaitFor("window/logMessage")["params"];
  EXPECT_EQ(log["type"], 1);
  EXPECT_NE(log["message"].get<std::string>().find("outside the document (line 41)"),
            std::string::npos)
      << log.dump();
  // The first change of the refused list was made; the rest of the text is the server's own.
  EXPECT_EQ(client_->WaitFor("textDocument/publishDiagnostics")["params"]["diagnostics"],
            Json::array());
  // With "pan" back, the state inserted at the top is found: its name starts at (0, 6).
  EXPECT_EQ(At("textDocument/definition", 8, 21)["result"]["range"]["start"], ::At(0, 6));
}

// References and rename reach every file of the project: the open document and its include.
TEST_F(LspProtocol, FindsReferencesAndRenamesAcrossTheProject) {
  OpenGame();
  const std::string game = LspClient::UriOf(game_);
  const std::string defs = LspClient::UriOf(folder_.File("DEFS.CON"));
  const Json references = client_->Request(
      "textDocument/references", {{"textDocument", {{"uri", game}}},
                                  {"position", ::At(6, 11)},
                                  {"context", {{"includeDeclaration", true}}}})["result"];
  ASSERT_EQ(references.size(), 2u) << references.dump();
  EXPECT_EQ(references[0]["uri"], game);
  EXPECT_EQ(references[0]["range"], Range(6, 10, 6, 13));
  EXPECT_EQ(references[1]["uri"], defs);
  EXPECT_EQ(references[1]["range"], Range(0, 7, 0, 10));

  // (5, 9) is inside "pain" (8 to 12), and the placeholder is the whole word. (2, 4) is inside the
  // language word "sizeat", and (5, 18) is inside "// a comment"; neither can be renamed.
  const Json prepared = At("textDocument/prepareRename", 5, 9)["result"];
  EXPECT_EQ(prepared["range"], Range(5, 8, 5, 12));
  EXPECT_EQ(prepared["placeholder"], "pain");
  EXPECT_TRUE(At("textDocument/prepareRename", 2, 4)["result"].is_null());  // "sizeat"
  EXPECT_TRUE(At("textDocument/prepareRename", 5, 18)["result"].is_null());  // a comment

  auto rename = [&](int line, int character, const std::string& newName) {
    return client_->Request("textDocument/rename", {{"textDocument", {{"uri", game}}},
                                                    {"position", ::At(line, character)},
                                                    {"newName", newName}});
  };
  // Only GAME.CON writes "pain", so the edit has a single file key. The three ranges are the
  // definition and then the two uses, in text order.
  const Json edit = rename(1, 7, "hurt")["result"]["changes"];
  ASSERT_EQ(edit.size(), 1u) << edit.dump();
  std::vector<Json> ranges;
  for (const Json& change : edit[game]) {
    EXPECT_EQ(change["newText"], "hurt");
    ranges.push_back(change["range"]);
  }
  EXPECT_EQ(ranges, (std::vector<Json>{Range(1, 6, 1, 10), Range(5, 8, 5, 12),
                                       Range(6, 20, 6, 24)}));
  // BAR is already defined in DEFS.CON, so the rename is refused with -32803, the protocol's
  // request-failed code.
  const Json refused = rename(1, 7, "BAR");
  EXPECT_EQ(refused["error"]["code"], -32803);
  EXPECT_NE(refused["error"]["message"].get<std::string>().find("already written"),
            std::string::npos)
      << refused.dump();
}

// The "frob" line gives the open document a finding to clear. After didClose the server publishes
// an empty list for the URI, and a later request on it is answered with invalid params (-32602).
TEST_F(LspProtocol, ClosingADocumentClearsItsFindingsAndForgetsIt) {
  OpenGame(kGame + "frob\r\n");
  client_->Notify("textDocument/didClose", {{"textDocument", {{"uri", LspClient::UriOf(game_)}}}});
  const Json cleared = client_->WaitFor("textDocument/publishDiagnostics")["params"];
  EXPECT_EQ(cleared["uri"], LspClient::UriOf(game_));
  EXPECT_EQ(cleared["diagnostics"], Json::array());
  EXPECT_EQ(At("textDocument/hover", 2, 4)["error"]["code"], -32602);
}

// Text from the client is UTF-8; a file the server reads itself is Windows-1252 unless its
// bytes are UTF-8, as the program reads it.
TEST_F(LspProtocol, ReadsAnIncludedWindows1252FileAsTheProgramDoes) {
  // The include is written with single Windows-1252 bytes, which the hover shows as UTF-8
  // ("caf\xC3\xA9"), followed by the file and its 1-based line.
  OpenGame(kGame, "define FOO 5 // caf\xE9\r\ndefine CAF\xC9 6\r\n");
  EXPECT_EQ(At("textDocument/hover", 6, 11)["result"]["contents"]["value"],
            "define FOO 5 // caf\xC3\xA9\nDEFS.CON:1");
  // The lower-case query "caf" finds "CAF\xC3\x89". The symbol's range is 13 UTF-16 units: "define
  // CAF" is 10, É is 1 and " 6" is 2, although the line is 14 bytes in UTF-8.
  const Json symbols = client_->Request("workspace/symbol", {{"query", "caf"}});
  ASSERT_EQ(symbols["result"].size(), 1u) << symbols.dump();
  EXPECT_EQ(symbols["result"][0]["name"], "CAF\xC3\x89");
  EXPECT_EQ(symbols["result"][0]["location"]["range"], Range(1, 0, 1, 13));
}

TEST_F(LspProtocol, ABurstOfChangesIsCheckedOnce) {
  OpenGame();
  // All changes in one write: the server reads them before it pauses.
  std::string burst;
  // Versions 2 to 40 each add version-many spaces and "frob". Only the last version's findings may
  // be published.
  for (int version = 2; version <= 40; ++version) {
    const Json change = {
        {"jsonrpc", "2.0"},
        {"method", "textDocument/didChange"},
        {"params",
         {{"textDocument", {{"uri", LspClient::UriOf(game_)}, {"version", version}}},
          {"contentChanges", {{{"text", kGame + std::string(size_t(version), ' ') + "frob"}}}}}}};
    // Frames are built by hand because SendFrame would write each one separately; the length is
    // the byte size of the dumped body.
    burst += "Content-Length: " + std::to_string(change.dump().size()) + "\r\n\r\n" + change.dump();
  }
  client_->SendRaw(burst);
  EXPECT_EQ(client_->WaitFor("textDocument/publishDiagnostics")["params"]["version"], 40);
}

// The client keeps the diagnostics it was sent: a change that leaves them as they were sends
// none.
TEST_F(LspProtocol, UnchangedFindingsAreNotSentAgain) {
  // Two trailing spaces change no findings. The symbol request's round trip puts that change apart
  // from the next one. Its empty list equals what the client already has, so the first publish
  // seen is version 3's.
  OpenGame();
  client_->Change(game_, kGame + "  ", 2);
  // Answered before the server pauses and checks the change.
  client_->Request("workspace/symbol", {{"query", ""}});
  client_->Change(game_, kGame + "frob", 3);
  const Json sent = client_->WaitFor("textDocument/publishDiagnostics")["params"];
  EXPECT_EQ(sent["version"], 3);
  EXPECT_EQ(sent["diagnostics"].size(), 1u);
}

// Each line holds characters of one, two, three and four UTF-8 bytes (the last two UTF-16
// units) before the word the position names.
TEST_F(LspProtocol, CountsPositionsInUtf16UnitsOverUtf8Text) {
  const std::string game = kGame + "/* \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 */ frob\r\n";
  const Json diagnostics = OpenGame(game)["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 1u) << diagnostics.dump();
  // "/* " 3, é 1, € 1, 😀 2, " */ " 4.
  EXPECT_EQ(diagnostics[0]["range"], Range(8, 11, 8, 15));
  // Character 6 falls between the two units of 😀 (5 to 7). It is taken as 5, inside the comment,
  // so there are no completions.
  EXPECT_EQ(At("textDocument/hover", 8, 12)["result"], nullptr);  // unknown word: no hover
  // Inside the four-byte character's pair: the place before it.
  EXPECT_EQ(At("textDocument/completion", 8, 6)["result"]["items"], Json::array());
}

// The protocol's symbol kinds are 1 for a file (the include), 12 for a function (the state) and 5
// for a class (the actor). A block's range runs from its first line to the end of its end word,
// e.g. "ends" at (3, 4).
TEST_F(LspProtocol, ListsTheOutlinesBlocksAsDocumentSymbols) {
  OpenGame();
  const Json symbols = client_->Request("textDocument/documentSymbol",
                                        {{"textDocument", {{"uri", LspClient::UriOf(game_)}}}});
  std::vector<std::tuple<std::string, int, Json>> found;
  for (const Json& symbol : symbols["result"])
    found.emplace_back(symbol["name"], symbol["kind"], symbol["range"]);
  const std::vector<std::tuple<std::string, int, Json>> expected = {
      {"defs.con", 1, Range(0, 0, 0, 16)},
      {"pain", 12, Range(1, 0, 3, 4)},
      {"LIZTROOP", 5, Range(4, 0, 7, 4)},
  };
  EXPECT_EQ(found, expected) << symbols.dump();
}

// The protocol's completion kinds are 14 for a keyword, 3 for a function and 21 for a constant. At
// (6, 2) nothing of "ifcount" is typed yet, so the full list comes back. kindOf gives 0 for a
// label that is absent.
TEST_F(LspProtocol, CompletesPrimitivesAndTheScriptsNamesButNotInComments) {
  OpenGame();
  const Json items = At("textDocument/completion", 6, 2)["result"]["items"];
  auto kindOf = [&](const std::string& label) {
    for (const Json& item : items)
      if (item["label"] == label) return item["kind"].get<int>();
    return 0;
  };
  EXPECT_EQ(kindOf("sizeat"), 14);
  EXPECT_EQ(kindOf("pain"), 3);
  EXPECT_EQ(kindOf("FOO"), 21);
  // "  ifc|ount": the words that begin with the typed part.
  const Json typed = At("textDocument/completion", 6, 5)["result"]["items"];
  ASSERT_FALSE(typed.empty());
  for (const Json& item : typed)
    EXPECT_EQ(item["label"].get<std::string>().substr(0, 3), "ifc") << item.dump();
  // (5, 18) is inside the comment, and (5, 27) is past the line's 25 characters; neither offers
  // anything.
  EXPECT_EQ(At("textDocument/completion", 5, 18)["result"]["items"], Json::array());
  EXPECT_EQ(At("textDocument/completion", 5, 27)["result"]["items"], Json::array());
}

// In "  sizeat 10 20", "10" spans 9 to 11 and "20" spans 12 to 14. The end of "10" still counts as
// the first parameter. At 2, the start of "sizeat", there is no help.
TEST_F(LspProtocol, SignatureHelpFollowsTheTypedWords) {
  OpenGame();
  struct Case {
    int character;
    Json active;  // null: no signature
  };
  // "  sizeat 10 20"
  for (const Case& c :
       {Case{9, 0}, Case{10, 0}, Case{11, 0}, Case{12, 1}, Case{14, 1}, Case{2, nullptr}}) {
    const Json help = At("textDocument/signatureHelp", 2, c.character)["result"];
    if (c.active.is_null()) {
      EXPECT_TRUE(help.is_null()) << c.character << help.dump();
      continue;
    }
    ASSERT_FALSE(help.is_null()) << c.character;
    EXPECT_EQ(help["activeParameter"], c.active) << c.character;
    const Json& signature = help["signatures"][0];
    EXPECT_EQ(signature["label"], "sizeat xrepeat: number yrepeat: number");
    // The parameter labels are offsets into the signature label: "sizeat " is 7 and "xrepeat:
    // number" is 15, so after a space "yrepeat: number" runs from 23 to 38.
    EXPECT_EQ(signature["parameters"][1]["label"], Json::array({23, 38}));
  }
}

TEST_F(LspProtocol, HoverShowsAPrimitivesDescriptionAndANamesDefiningLine) {
  OpenGame();
  const Json primitive = At("textDocument/hover", 2, 4)["result"];
  EXPECT_EQ(primitive["contents"]["value"],
            "sizeat xrepeat: number yrepeat: number\nSets the sprite's size at once.\n"
            "Version: 1.5");
  EXPECT_EQ(primitive["range"], Range(2, 2, 2, 8));
  const Json name = At("textDocument/hover", 6, 11)["result"];
  EXPECT_EQ(name["contents"]["value"], "define FOO 5\nDEFS.CON:1");
}

// Without a named definition each main script is read in its dialect: its words are completed
// and described only there.
TEST(LspDialect, CompletionAndHoverSpeakTheScriptsDialect) {
  struct Case {
    std::string script;
    bool offered;
  };
  const Case cases[] = {
      {"gamevar found 0 0\r\nonevent EVENT_GAME\r\n  findnearac\r\n"
       "  calchypotenuse found 3 4\r\nendevent\r\n",
       true},
      {"actor LIZTROOP\r\n  findnearac\r\nenda\r\n", false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string game = folder.Write("GAME.CON", c.script);
    LspClient client("");
    client.Initialize();
    client.Open(game, c.script);
    client.WaitFor("textDocument/publishDiagnostics");
    auto at = [&](const std::string& method, int character) {
      return client.Request(method, {{"textDocument", {{"uri", LspClient::UriOf(game)}}},
                                     {"position", At(c.offered ? 2 : 1, character)}})["result"];
    };
    const Json items = at("textDocument/completion", 12)["items"];
    const auto offers = std::count_if(items.begin(), items.end(), [](const Json& item) {
      return item["label"] == "findnearactor3d";
    });
    EXPECT_EQ(offers, c.offered ? 1 : 0) << c.script << items.dump();
    if (!c.offered) continue;
    const std::string hover = client.Request("textDocument/hover",
                                             {{"textDocument", {{"uri", LspClient::UriOf(game)}}},
                                              {"position", At(3, 4)}})["result"]["contents"]["value"];
    // Hover on calchypotenuse at (3, 4).
    EXPECT_NE(hover.find("\nVersion: EDuke32, 2010-09"), std::string::npos) << hover;
  }
}

// (6, 11) is FOO, whose name sits in DEFS.CON at 7 to 10, and (6, 22) is "pain", which leads to
// the state's name. (0, 10) is inside the include's file name and leads to that file. (2, 11) is
// just after the number "10", which has no definition.
TEST_F(LspProtocol, GoesToDefinitionsThroughIncludes) {
  OpenGame();
  const Json define = At("textDocument/definition", 6, 11)["result"];
  EXPECT_EQ(define["uri"], LspClient::UriOf(folder_.File("DEFS.CON")));
  EXPECT_EQ(define["range"], Range(0, 7, 0, 10));
  const Json state = At("textDocument/definition", 6, 22)["result"];
  EXPECT_EQ(state["uri"], LspClient::UriOf(game_));
  EXPECT_EQ(state["range"], Range(1, 6, 1, 10));
  const Json include = At("textDocument/definition", 0, 10)["result"];
  EXPECT_EQ(include["uri"], LspClient::UriOf(folder_.File("DEFS.CON")));
  EXPECT_TRUE(At("textDocument/definition", 2, 11)["result"].is_null());
}

// The containerName is the defining file's name. "a" finds BAR and pain but not FOO or LIZTROOP,
// so the match ignores case.
TEST_F(LspProtocol, FindsStatesActorsAndDefinesOfOpenAndIncludedFiles) {
  OpenGame();
  auto names = [&](const std::string& query) {
    std::vector<std::string> found;
    const Json answer = client_->Request("workspace/symbol", {{"query", query}});
    for (const Json& symbol : answer["result"])
      found.push_back(symbol["name"].get<std::string>() + "@" +
                      symbol["containerName"].get<std::string>());
    std::sort(found.begin(), found.end());
    return found;
  };
  EXPECT_EQ(names(""), (std::vector<std::string>{"BAR@DEFS.CON", "FOO@DEFS.CON",
                                                 "LIZTROOP@GAME.CON", "pain@GAME.CON"}));
  EXPECT_EQ(names("a"), (std::vector<std::string>{"BAR@DEFS.CON", "pain@GAME.CON"}));
}

TEST_F(LspProtocol, ChecksASharedScriptWithItsIncludes) {
  // The shared script is opened with its text from disk, and its includes are read from its own
  // folder.
  const std::string game = std::string(QM_SHARED_DIR) + "/testdata/con/duke3d-atomic15/GAME.CON";
  client_->Initialize();
  client_->Open(game, TempFolder::Read(game));
  EXPECT_EQ(client_->WaitFor("textDocument/publishDiagnostics")["params"]["diagnostics"],
            Json::array());
  const Json symbols = client_->Request("textDocument/documentSymbol",
                                        {{"textDocument", {{"uri", LspClient::UriOf(game)}}}});
  EXPECT_GT(symbols["result"].size(), 100u);
  // "actor APLAYER ..." on line 3325; DEFS.CON defines the tile's name on line 410.
  const Json define = client_->Request(
      "textDocument/definition",
      {{"textDocument", {{"uri", LspClient::UriOf(game)}}}, {"position", ::At(3324, 8)}})["result"];
  // The last nine characters of the URI name the include that holds the define.
  EXPECT_EQ(define["uri"].get<std::string>().substr(define["uri"].get<std::string>().size() - 9),
            "/DEFS.CON");
  EXPECT_EQ(define["range"]["start"], ::At(409, 7));
  const Json workspace = client_->Request("workspace/symbol", {{"query", "aplayer"}});
  std::set<std::string> containers;
  for (const Json& symbol : workspace["result"])
    containers.insert(symbol["containerName"].get<std::string>());
  EXPECT_EQ(containers, (std::set<std::string>{"DEFS.CON", "GAME.CON"}));
}

// Bad input never ends the server: each kind gets the protocol's error answer, and the
// server still answers afterwards.
TEST_F(LspProtocol, AnswersBadInputWithTheProtocolsErrors) {
  // The cases are a body cut off mid-JSON (parse error), an array (invalid request), an unknown
  // method, and three kinds of invalid params: an unknown document, a position that is a number,
  // and no params at all. The first two have no readable id, so their answers carry a null id.
  client_->Initialize();
  struct Case {
    std::string body;
    Json id;
    int code;
  };
  const std::vector<Case> cases = {
      {"{\"jsonrpc\": \"2.0\", \"id\": 7, \"method\": ", nullptr, -32700},
      {"[1, 2]", nullptr, -32600},
      {R"({"jsonrpc":"2.0","id":8,"method":"textDocument/frobnicate","params":{}})", 8, -32601},
      {R"({"jsonrpc":"2.0","id":9,"method":"textDocument/documentSymbol",)"
       R"("params":{"textDocument":{"uri":"file:///nowhere.con"}}})",
       9, -32602},
      {R"({"jsonrpc":"2.0","id":10,"method":"textDocument/hover","params":{"position":3}})", 10,
       -32602},
      {R"({"jsonrpc":"2.0","id":11,"method":"textDocument/hover"})", 11, -32602},
  };
  for (const Case& c : cases) {
    client_->SendFrame(c.body);
    const Json answer = client_->WaitForResponse(c.id);
    EXPECT_EQ(answer["error"]["code"], c.code) << c.body;
    // The server's own words, not the JSON library's.
    EXPECT_EQ(answer["error"]["message"].get<std::string>().find("json"), std::string::npos)
        << answer.dump();
  }
  // The server still answers normally after every bad case.
  EXPECT_TRUE(client_->Request("shutdown", nullptr)["result"].is_null());
}

// A request before initialize gets -32002, the protocol's not-initialized code.
TEST_F(LspProtocol, AnswersRequestsBeforeInitializeWithAnError) {
  EXPECT_EQ(client_->Request("workspace/symbol", {{"query", ""}})["error"]["code"], -32002);
}

// Three frames that cannot be read: a length that is not a number, a negative one, and a header
// without Content-Length. The server skips each one and goes on to the next header. Its note goes
// to standard error, which CloseAndWait collects after the exit.
TEST_F(LspProtocol, ABrokenFrameIsSkippedAndTheServerServesOn) {
  client_->Initialize();
  client_->SendRaw("Content-Length: many\r\n\r\n{}");
  client_->SendRaw("Content-Length: -4\r\n\r\n{}");
  client_->SendRaw("Content-Type: text\r\n\r\n{}");
  EXPECT_TRUE(client_->Request("shutdown", nullptr)["result"].is_null());
  client_->Notify("exit", nullptr);
  EXPECT_EQ(client_->CloseAndWait(), 0);
  EXPECT_NE(client_->Errors().find("qmtool lsp: skipped a broken frame (bad Content-Length"),
            std::string::npos)
      << client_->Errors();
}

}  // namespace
