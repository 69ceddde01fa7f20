// The words typed sentences are recognised by, in Egyptian Arabic and
// English. Entries are written as people type them and separated by "|";
// every comparison folds both sides first, so one spelling also covers its
// alef, taa marbuta, yaa and vowel-mark variants. To teach the program a new
// word, add it to its row: nothing else changes.
#pragma once

#include <string_view>

namespace qv::sentences {

struct NumberWord {
  std::string_view words;
  std::string_view value;
  bool saleOnly = false;  // known in sentences to a sale, not in step sentences
};

inline constexpr NumberWord kNumberWords[] = {
    {"واحد|واحدة", "1"},  {"اتنين|اثنين", "2"},        {"تلاتة|ثلاثة", "3"}, {"اربعة|أربعة|اربع", "4"},
    {"خمسة|خمس", "5"},    {"ستة|ست", "6"},              {"سبعة|سبع", "7"},    {"تمانية|ثمانية", "8"},
    {"تسعة", "9"},        {"عشرة|عشر", "10"},           {"تلات", "3", true},  {"تسع", "9", true},
    {"نص", "0.5", true},
};

// A named row: what a sentence means when it holds one of the words.
struct Pattern {
  std::string_view key;
  std::string_view words;
};

// Sentences to a sale.
inline constexpr std::string_view kSaleVerbs = "بعت|بيع|بعنا|sold|sell";
// Single words, and pairs of words written with one blank.
inline constexpr std::string_view kCreditWords = "اجل|آجل|على الحساب|شكك|on credit";
// Before a customer's name, as a word of its own or (the first two) joined to it.
inline constexpr std::string_view kCustomerJoined = "ل|لـ";
inline constexpr std::string_view kCustomerMarks = "ل|لـ|على|to";
inline constexpr std::string_view kItemJoiners = "و|and";

// Step sentences, tried in this order.
inline constexpr std::string_view kWhatsAppWords = "واتساب|واتس|whatsapp|رساله|رسالة";
inline constexpr std::string_view kTransferWords = "حول|حوّل|تحويل|انقل|transfer|move";
inline constexpr std::string_view kExpenseWords = "مصروف|مصاريف|يدفع|ادفع|دفع|اصرف|expense|pay";
inline constexpr std::string_view kOpenWords = "افتح|يفتح|روح|open|go to";
inline constexpr std::string_view kSaleStepWords = "بيع|يبيع|سله|سلة|ضيف|اضف|يحط|حط|sell|basket|add";
// Skipped right after the word that starts a sale or a WhatsApp text.
inline constexpr std::string_view kSaleStepFillers = "فيها|فيه|من";
inline constexpr std::string_view kWhatsAppFillers = "ب|فيه|فيها";
inline constexpr std::string_view kFromWords = "من|from";

// The lines of a WhatsApp message with today's figures.
inline constexpr Pattern kWhatsAppLines[] = {
    {"مبيعات النهارده {sales}", "مبيعات|بيع|sales"},
    {"الربح {profit}", "ربح|مكسب|profit"},
    {"الدرج {drawer}", "درج|خزن|drawer"},
};
inline constexpr std::string_view kWhatsAppHeader = "{shop} · {date}";
inline constexpr std::string_view kWhatsAppNothing = "تمام";

// Money accounts, by parts of the words that name them; a word naming
// none of the first two is the cash drawer.
inline constexpr Pattern kAccounts[] = {
    {"BANK", "بنك|bank"},
    {"WALLET", "محفظ|فودافون|انستا|wallet"},
    {"CASH:main", "خزن|cash"},
};
inline constexpr std::string_view kCash = "CASH:main";
inline constexpr std::string_view kBank = "BANK";

// Expense categories in the order tried; "other" takes anything.
inline constexpr Pattern kExpenseCategories[] = {
    {"rent", "ايجار|إيجار|rent"},
    {"power", "كهربا|كهرباء|نور|electric|power"},
    {"wages", "مرتب|مرتبات|اجور|أجور|يومية|wage|salary"},
    {"transport", "نقل|مواصلات|شحن|توصيل|transport"},
    {"gifts", "هدايا|هدية|دعاية|اعلان|إعلان|gift|promo"},
};
inline constexpr std::string_view kOtherExpense = "other";

// Screens a step can open, in the order tried.
inline constexpr Pattern kScreens[] = {
    {"sell", "بيع|كاشير|sell"},         {"buy", "شراء|مشتريات|buy"},     {"reports", "تقارير|تقرير|report"},
    {"count", "جرد|count"},             {"money", "فلوس|خزنة|درج|money"}, {"today", "النهارده|اليوم|ملخص|today"},
    {"books", "المحاسب|ميزانية|accountant"}, {"edge", "مزايا|edge"},
};

// Describing a button: "button [named] NAME VERB ...".
inline constexpr std::string_view kButtonWords = "زرار|زر|button";
inline constexpr std::string_view kNameMarks = "اسمه|اسمها|اسم|named|called";
inline constexpr std::string_view kButtonVerbs = "يدفع|يعمل|يبيع|يبعت|يفتح|يحول|يحوّل|يصرف|يضيف|يحط|pays|sells|sends|opens|does";
// Between two steps: single words, and pairs of words written with one blank.
inline constexpr std::string_view kStepBreaks = "بعدين|وبعدين|و بعدين|وبعد كده|و بعد كده|وبعدها|و بعدها|بعدها|ثم|then|and then";
inline constexpr std::string_view kStepBreakMarks = ";|؛|\n";
inline constexpr size_t kButtonNameMax = 30;

}  // namespace qv::sentences
