// Writes the page's argument types (web/core/call-args.ts) from the call
// table, so the page and the core read the same arguments.
//
//   qorvana-call-table               prints the file
//   qorvana-call-table --check FILE  exits 1 when FILE is not what it prints
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "api/calls.h"

namespace {

constexpr const char* kRegenerate =
    "cmake --build build/test --target qorvana-call-table && "
    "build/test/api/qorvana-call-table > web/core/call-args.ts";

std::string_view typeOf(qv::api::ArgKind kind) {
  switch (kind) {
    case qv::api::ArgKind::Text: return "string";
    case qv::api::ArgKind::Integer: return "number";
    case qv::api::ArgKind::Object: return "Record<string, unknown>";
    case qv::api::ArgKind::List: return "unknown[]";
    case qv::api::ArgKind::Flag: return "boolean";
    case qv::api::ArgKind::Any: return "unknown";
  }
  return "unknown";
}

// The file's text, or "" with the fault on stderr.
std::string callArgsFile() {
  std::string out =
      "// Generated from the core's call table (api/call_table.cpp): do not edit.\n"
      "// Regenerate: ";
  out.append(kRegenerate).append("\nexport interface CallArgs {\n");
  for (auto table : qv::api::callTables())
    for (const qv::api::Call& call : table) {
      qv::api::ArgDecls decls = qv::api::parseArgDecls(call.args);
      if (!decls.fault.empty()) {
        std::cerr << call.name << ": " << decls.fault << "\n";
        return "";
      }
      out.append("  ").append(call.name).append(": ");
      if (decls.args.empty()) {
        out.append("Record<string, never>;\n");
        continue;
      }
      out.append("{ ");
      for (size_t i = 0; i < decls.args.size(); ++i) {
        const qv::api::ArgDecl& arg = decls.args[i];
        out.append(i ? "; " : "").append(arg.name).append(arg.optional ? "?: " : ": ").append(typeOf(arg.kind));
      }
      out.append(" };\n");
    }
  return out + "}\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string text = callArgsFile();
  if (text.empty()) return 1;
  if (argc == 1) {
    std::cout << text;
    return 0;
  }
  if (argc != 3 || std::string_view(argv[1]) != "--check") {
    std::cerr << "usage: qorvana-call-table [--check FILE]\n";
    return 2;
  }
  std::ifstream file(argv[2], std::ios::binary);
  std::stringstream committed;
  committed << file.rdbuf();
  if (file && committed.str() == text) return 0;
  std::cerr << argv[2] << " is not what the call table gives; regenerate it from the repository's top folder:\n  "
            << kRegenerate << "\n";
  return 1;
}
