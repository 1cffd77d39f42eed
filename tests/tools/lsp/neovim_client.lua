-- qmtool lsp driven by a real client: headless Neovim's own language-server client opens a
-- script whose include defines its names, and reads the diagnostics after opening and after
-- an edit, the document's symbols, a definition inside the include, a state's references, and
-- renames the state.
--
-- Run: QMTOOL=path/to/qmtool nvim --headless -u NONE -i NONE -n -c "luafile neovim_client.lua"
-- Exits 0 when every check passes, 1 otherwise.

local failed = false

local function check(condition, what)
  print((condition and "ok: " or "FAILED: ") .. what)
  if not condition then failed = true end
end

local function finish()
  io.stdout:flush()
  if failed then vim.cmd("cquit 1") else vim.cmd("qall!") end
end

local function write(path, lines)
  local file = assert(io.open(path, "wb"))
  file:write(table.concat(lines, "\r\n") .. "\r\n")
  file:close()
end

local folder = vim.fn.tempname()
vim.fn.mkdir(folder, "p")
write(folder .. "/DEFS.CON", { "define PIGHEALTH 100", "define PIGSPEED 3" })
write(folder .. "/GAME.CON", {
  "include DEFS.CON",           -- 0
  "state pigwalk",              -- 1
  "  ifrnd 16 spawn SMOKE",     -- 2
  "ends",                       -- 3
  "actor PIGCOP PIGHEALTH",     -- 4
  "  state pigwlak",            -- 5: misspelled
  "enda",                       -- 6
})

vim.cmd("edit " .. vim.fn.fnameescape(folder .. "/GAME.CON"))
local buffer = vim.api.nvim_get_current_buf()
local client_id = vim.lsp.start_client({
  name = "qmtool",
  cmd = { os.getenv("QMTOOL"), "lsp" },
  root_dir = folder,
})
check(client_id ~= nil, "the client starts qmtool lsp")
if not client_id then return finish() end
vim.lsp.buf_attach_client(buffer, client_id)
local client = vim.lsp.get_client_by_id(client_id)

local function diagnostics_when(test)
  vim.wait(15000, function() return test(vim.diagnostic.get(buffer)) end, 20)
  return vim.diagnostic.get(buffer)
end

local opened = diagnostics_when(function(found) return #found > 0 end)
check(#opened == 1 and opened[1].lnum == 5 and opened[1].col == 8 and
      opened[1].message == "undefined state 'pigwlak'",
      "after opening, the misspelled state is an error on its line: " .. vim.inspect(opened))

-- The edit reaches the server as a ranged change.
vim.api.nvim_buf_set_text(buffer, 5, 8, 5, 15, { "pigwalk" })
local edited = diagnostics_when(function(found) return #found == 0 end)
check(#edited == 0, "after the edit, no findings: " .. vim.inspect(edited))
check(client.resolved_capabilities == nil or
      client.resolved_capabilities.text_document_did_change == vim.lsp.protocol.TextDocumentSyncKind.Incremental,
      "the client sends ranged changes")

local document = { textDocument = vim.lsp.util.make_text_document_params(buffer) }
local symbols = client.request_sync("textDocument/documentSymbol", document, 10000, buffer)
local names = {}
for _, symbol in ipairs((symbols and symbols.result) or {}) do names[#names + 1] = symbol.name end
check(vim.tbl_contains(names, "pigwalk") and vim.tbl_contains(names, "PIGCOP"),
      "the document's symbols: " .. table.concat(names, ", "))

local at_health = vim.tbl_extend("force", document, { position = { line = 4, character = 15 } })
local definition = client.request_sync("textDocument/definition", at_health, 10000, buffer)
local place = definition and definition.result
if place and place[1] then place = place[1] end
check(place ~= nil and place.uri ~= nil and place.uri:sub(-9) == "/DEFS.CON" and
      place.range.start.line == 0,
      "PIGHEALTH's definition is in the include: " .. vim.inspect(place))

local at_walk = vim.tbl_extend("force", document, { position = { line = 1, character = 8 } })
local references = client.request_sync("textDocument/references",
  vim.tbl_extend("force", at_walk, { context = { includeDeclaration = true } }), 10000, buffer)
local lines = {}
for _, reference in ipairs((references and references.result) or {}) do
  lines[#lines + 1] = reference.range.start.line
end
table.sort(lines)
check(vim.deep_equal(lines, { 1, 5 }), "pigwalk's references, on lines 2 and 6: " .. vim.inspect(lines))

-- Rename as the user runs it: the client asks, then applies the edit to the buffer.
vim.api.nvim_win_set_cursor(0, { 2, 8 })
vim.lsp.buf.rename("pigstroll")
vim.wait(10000, function()
  return vim.api.nvim_buf_get_lines(buffer, 5, 6, false)[1] == "  state pigstroll"
end, 20)
check(vim.api.nvim_buf_get_lines(buffer, 1, 2, false)[1] == "state pigstroll" and
      vim.api.nvim_buf_get_lines(buffer, 5, 6, false)[1] == "  state pigstroll",
      "the rename changed the definition and the use: " ..
      vim.inspect(vim.api.nvim_buf_get_lines(buffer, 0, -1, false)))
local renamed = diagnostics_when(function(found) return #found == 0 end)
check(#renamed == 0, "after the rename, still no findings")

client.stop()
finish()
