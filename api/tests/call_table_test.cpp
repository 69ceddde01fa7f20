// The call table's declared arguments: sound texts, one entry per call name,
// and readers that stop a call reading what it does not declare.
#include <gtest/gtest.h>

#include <set>

#include "api/args.h"
#include "api/calls.h"

namespace qv::api {
namespace {

// Every table from callTables() is walked. The set catches a name listed twice, findCall must
// return that very entry, and each declaration must parse with an empty fault.
TEST(CallTable, EveryCallHasOneNameAndASoundDeclaration) {
  std::set<std::string_view> names;
  for (auto table : callTables())
    for (const Call& call : table) {
      EXPECT_TRUE(names.insert(call.name).second) << call.name << " is in the table twice";
      EXPECT_EQ(findCall(call.name), &call) << call.name;
      EXPECT_EQ(parseArgDecls(call.args).fault, "") << call.name << ": \"" << call.args << "\"";
    }
}

TEST(CallTable, ADeclarationGivesNamesKindsAndOptionality) {
  // Each letter of "tiolfa" names one declaration in order, so names can be checked by index; a
  // "?" after a name marks it optional.
  ArgDecls decls = parseArgDecls("t:text i?:integer o:object l:list f?:flag a:any");
  ASSERT_EQ(decls.fault, "");
  ASSERT_EQ(decls.args.size(), 6u);
  const std::pair<ArgKind, bool> expected[] = {{ArgKind::Text, false}, {ArgKind::Integer, true},
                                               {ArgKind::Object, false}, {ArgKind::List, false},
                                               {ArgKind::Flag, true},    {ArgKind::Any, false}};
  for (size_t i = 0; i < decls.args.size(); ++i) {
    EXPECT_EQ(decls.args[i].name, std::string(1, "tiolfa"[i]));
    EXPECT_EQ(decls.args[i].kind, expected[i].first) << i;
    EXPECT_EQ(decls.args[i].optional, expected[i].second) << i;
  }
  // An empty declaration is sound and declares nothing, as a call without arguments needs.
  EXPECT_EQ(parseArgDecls("").args.size(), 0u);
  EXPECT_EQ(parseArgDecls("").fault, "");
}

TEST(CallTable, AFaultyDeclarationIsRefused) {
  // A doubled or leading space leaves an empty word, reported as "" with no kind, while a trailing
  // space has its own fault; the first fault found is the one reported.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"sku:number", "\"sku:number\" has an unknown kind"},
      {"sku:Text", "\"sku:Text\" has an unknown kind"},
      {"sku", "\"sku\" has no kind"},
      {"sku:text  qty:integer", "\"\" has no kind"},
      {" sku:text", "\"\" has no kind"},
      {"sku:text ", "a space at the end"},
      {"?:text", "\"?:text\" has no sound name"},
      {"sku-id:text", "\"sku-id:text\" has no sound name"},
      {"sku??:text", "\"sku??:text\" has no sound name"},
      {"sku:text sku?:integer", "\"sku\" is declared twice"},
  };
  for (auto [text, fault] : cases) {
    ArgDecls decls = parseArgDecls(text);
    EXPECT_EQ(decls.fault, fault) << text;
    // A faulty declaration yields no partial list of arguments.
    EXPECT_TRUE(decls.args.empty()) << text;
  }
}

TEST(CallTableDeathTest, AReadTheRunningCallDoesNotDeclareStops) {
  static constexpr Call kCall{"stockCheck", nullptr, "sku:text qty?:integer"};
  JsonAlloc alloc;
  Json args, row;
  // parseJson returns true on failure, hence ASSERT_FALSE.
  ASSERT_FALSE(parseJson(R"({"sku":"A1","qty":2,"loc":"main"})", args, alloc));
  ASSERT_FALSE(parseJson(R"({"loc":"main"})", row, alloc));
  // While the scope lives, reads of args are checked against kCall's declaration: "loc" is in args
  // but undeclared, and "qty" is declared integer, not text.
  CallScope scope(kCall, args);
  EXPECT_EQ(textArg(args, "sku"), "A1");
  EXPECT_EQ(integerOr(args, "qty", 0), 2);
  // EXPECT_DEBUG_DEATH expects the stop only in debug builds; elsewhere the read just runs.
  EXPECT_DEBUG_DEATH(textArg(args, "loc"), "stockCheck reads loc:text, which its declaration");
  EXPECT_DEBUG_DEATH(optionalText(args, "qty"), "stockCheck reads qty:text");
  // Members of other objects, such as a list's rows, are the call's own.
  EXPECT_EQ(textArg(row, "loc"), "main");
}

TEST(CallTable, OutsideACallNothingIsChecked) {
  JsonAlloc alloc;
  Json args;
  ASSERT_FALSE(parseJson(R"({"loc":"main"})", args, alloc));
  {
    static constexpr Call kCall{"none", nullptr, ""};
    CallScope scope(kCall, args);
  }
  // Closing the scope clears runningCall, so the same undeclared read of "loc" now succeeds.
  EXPECT_EQ(runningCall.call, nullptr);
  EXPECT_EQ(textArg(args, "loc"), "main");
}

}  // namespace
}  // namespace qv::api
