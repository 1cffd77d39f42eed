// qmtool lsp: a client speaks the protocol to the real server process.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "definition/ShippedDefinition.h"
#include "definition/TempFolder.h"
#include "tools/lsp/LspClient.h"

namespace {

using Json = nlohmann::json;

const std::string kDefinesFile = "define FOO 5\r\ndefine BAR 6\r\n";
const std::string kGame =
    "include defs.con\r\n"           // 0
    "state pain\r\n"                 // 1
    "  sizeat 10 20\r\n"             // 2
    "ends\r\n"                       // 3
    "actor LIZTROOP 100\r\n"         // 4
    "  state pain // a comment\r\n"  // 5
    "  ifcount FOO state pain\r\n"   // 6
    "enda\r\n";                      // 7

Json At(int line, int character) {
  return {{"line", line}, {"character", character}};
}

Json Range(int line, int start, int endLine, int end) {
  return {{"start", At(line, start)}, {"end", At(endLine, end)}};
}

class LspProtocol : public ::testing::Test {
 protected:
  LspProtocol() {
    LoadShippedDefinition().SaveBinary(folder_.File("duke3d.qmp"));
    client_ = std::make_unique<LspClient>(folder_.File("duke3d.qmp"));
  }

  // Writes the fixture scripts, opens GAME.CON and waits for its first findings.
  Json OpenGame(const std::string& game = kGame, const std::string& defs = kDefinesFile) {
    folder_.Write("DEFS.CON", defs);
    game_ = folder_.Write("GAME.CON", game);
    client_->Initialize();
    client_->Open(game_, game);
    return client_->WaitFor("textDocument/publishDiagnostics")["params"];
  }

  Json At(const std::string& method, int line, int character) {
    return client_->Request(method, {{"textDocument", {{"uri", LspClient::UriOf(game_)}}},
                                     {"position", ::At(line, character)}});
  }

  TempFolder folder_;
  std::unique_ptr<LspClient> client_;
  std::string game_;
};

TEST_F(LspProtocol, InitializesShutsDownAndExits) {
  const Json answer = client_->Initialize();
  const Json& capabilities = answer["result"]["capabilities"];
  EXPECT_EQ(capabilities["textDocumentSync"]["change"], 1);
  for (const char* provider :
       {"documentSymbolProvider", "workspaceSymbolProvider", "hoverProvider", "definitionProvider"})
    EXPECT_EQ(capabilities[provider], true) << provider;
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

  client_->Change(game_, kGame, 3);
  EXPECT_EQ(client_->WaitFor("textDocument/publishDiagnostics")["params"]["diagnostics"],
            Json::array());
}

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
  OpenGame(kGame, "define FOO 5 // caf\xE9\r\ndefine CAF\xC9 6\r\n");
  EXPECT_EQ(At("textDocument/hover", 6, 11)["result"]["contents"]["value"],
            "define FOO 5 // caf\xC3\xA9\nDEFS.CON:1");
  const Json symbols = client_->Request("workspace/symbol", {{"query", "caf"}});
  ASSERT_EQ(symbols["result"].size(), 1u) << symbols.dump();
  EXPECT_EQ(symbols["result"][0]["name"], "CAF\xC3\x89");
  EXPECT_EQ(symbols["result"][0]["location"]["range"], Range(1, 0, 1, 13));
}

TEST_F(LspProtocol, ABurstOfChangesIsCheckedOnce) {
  OpenGame();
  // All changes in one write: the server reads them before it pauses.
  std::string burst;
  for (int version = 2; version <= 40; ++version) {
    const Json change = {
        {"jsonrpc", "2.0"},
        {"method", "textDocument/didChange"},
        {"params",
         {{"textDocument", {{"uri", LspClient::UriOf(game_)}, {"version", version}}},
          {"contentChanges", {{{"text", kGame + std::string(size_t(version), ' ')}}}}}}};
    burst += "Content-Length: " + std::to_string(change.dump().size()) + "\r\n\r\n" + change.dump();
  }
  client_->SendRaw(burst);
  EXPECT_EQ(client_->WaitFor("textDocument/publishDiagnostics")["params"]["version"], 40);
}

// Each line holds characters of one, two, three and four UTF-8 bytes (the last two UTF-16
// units) before the word the position names.
TEST_F(LspProtocol, CountsPositionsInUtf16UnitsOverUtf8Text) {
  const std::string game = kGame + "/* \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 */ frob\r\n";
  const Json diagnostics = OpenGame(game)["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 1u) << diagnostics.dump();
  // "/* " 3, é 1, € 1, 😀 2, " */ " 4.
  EXPECT_EQ(diagnostics[0]["range"], Range(8, 11, 8, 15));
  EXPECT_EQ(At("textDocument/hover", 8, 12)["result"], nullptr);  // unknown word: no hover
  // Inside the four-byte character's pair: the place before it.
  EXPECT_EQ(At("textDocument/completion", 8, 6)["result"]["items"], Json::array());
}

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
  EXPECT_EQ(At("textDocument/completion", 5, 18)["result"]["items"], Json::array());
  EXPECT_EQ(At("textDocument/completion", 5, 27)["result"]["items"], Json::array());
}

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
    EXPECT_NE(hover.find("\nVersion: EDuke32, 2010-09"), std::string::npos) << hover;
  }
}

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
  };
  for (const Case& c : cases) {
    client_->SendFrame(c.body);
    const Json answer = client_->WaitForResponse(c.id);
    EXPECT_EQ(answer["error"]["code"], c.code) << c.body;
  }
  EXPECT_TRUE(client_->Request("shutdown", nullptr)["result"].is_null());
}

TEST_F(LspProtocol, AnswersRequestsBeforeInitializeWithAnError) {
  EXPECT_EQ(client_->Request("workspace/symbol", {{"query", ""}})["error"]["code"], -32002);
}

TEST_F(LspProtocol, ABrokenFrameHeaderEndsTheServerWithAMessage) {
  client_->Initialize();
  client_->SendRaw("Content-Length: many\r\n\r\n{}");
  EXPECT_EQ(client_->CloseAndWait(), 1);
  EXPECT_NE(client_->Errors().find("qmtool lsp: bad Content-Length"), std::string::npos)
      << client_->Errors();
}

}  // namespace
