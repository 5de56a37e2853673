#pragma once

// Formulas and the exact text the evaluator must give for them, worked out by hand from the
// rewriting rules (radians). The rules decide every character; an ordinary expression parser
// gives other digits for many of them. Every route must give these texts.

namespace karovi::test {

struct FormulaCase {
    const char* formula;
    const char* expected;
};

inline constexpr FormulaCase kFormulaCases[] = {
    {"", ""},
    // precedence and associativity
    {"1+2*3", "7"}, {"2*3/4", "1.5"}, {"8/2/2", "2"}, {"2^3^2", "64"}, {"1-2*-3", "7"},
    {"1+2*-3*2", "-11"},
    // a leading "-" belongs to the number, a later one is an operator
    {"-3^2", "9"}, {"2*-3^2", "-18"}, {"2*(-3)^2", "-18"}, {"2*(3-5)", "-4"},
    {"--5", "-5"}, {"5--3", "8"}, {"5+-3", "2"}, {"-5-3", "-8"}, {"-5*-2", "10"},
    {"5/-2", "-2.5"}, {"5-+3", "23"}, {"+5", "5"}, {"5-", "5"}, {"2*", "0"}, {"2^", "1"},
    {"^2", "0"},
    // the canonical right operand decides how many bytes an operation replaces
    {"3+05", "85"}, {"2*.5*4", "14"}, {"1.50", "1.50"}, {"5.0+0", "5"},
    // 13 significant digits
    {"1/3", "0.3333333333333"}, {"2/3", "0.6666666666667"}, {"(1/3)*3", "0.9999999999999"},
    {"100/7", "14.28571428571"}, {"0.1+0.2", "0.3"}, {"2^0.5", "1.414213562373"},
    {"1234567890122.5*1", "1234567890123"}, {"12345678901234", "12345678901234"},
    // exponent forms taken apart by later steps
    {"9999999999999+1", "143"}, {"10^13", "143"}, {"10^15*2", "31"}, {"2*10^15", "175"},
    {"0.00001*1", "-405"}, {"3/168/258", "1.92137320044205"}, {"9^9^9^9", "25.515169444926"},
    // division
    {"0/5", "0"}, {"-0*5", "-0"}, {"5/0", ""}, {"5/0.0000001", ""},
    {"5/0.00000011", "45454545.4545511"},
    // parentheses and bytes outside the grammar
    {"(1+2", "3"}, {"1+2)", "3"}, {"()", ""}, {"(K)", ""}, {"(((2)))", "2"}, {"(1)(2)", "12"},
    {"2(3)", "23"}, {"(2)3", "23"}, {"1,5+2", "17"}, {" 1 + 2 ", "3"}, {"1e5", "15"},
    {"K", ""},
    // "\" turns every later byte into "\"
    {"7\\2+3", "7\\\\\\\\"}, {"1\\2", "1\\\\"},
    // functions
    {"sin(3)+1", "1.14112000806"}, {"sin(0)", "0"}, {"cos(0)", "1"}, {"tg(1)", "1.557407724655"},
    {"ctg(1)", "0.6420926159343"}, {"2*ctg(2)", "-0.9153151087206"}, {"ctg(0)", ""},
    {"ctg(3-3)", ""}, {"sin()5", "5"}, {"SIN(3)", "3"}, {"asin(1)", "0.8414709848079"},
    {"sin(cos(1))", "0.8414709848079"}, {"sin((1+2)*3)", "0.4233600241797"},
    {"2+sin(5)^2", "1.080464235462"},
    // a name is looked for at character starts only: a byte from 0x81 to 0xFE starts a two-byte
    // character, so "\x81s" is one character and no "sin(" follows it; its bytes are then
    // deleted one by one and "(1)" stays
    {"\x81sin(1)", "1"}, {"\x81sin()1", ""}, {"\x81sin(1", "1"}, {"\x81" "cos(0)+1", "1"},
    {"\x81\x81sin(1)", "0.8414709848079"},
    // "\x81c" is one character, but the "tg(" after it starts one of its own
    {"\x81" "ctg(1)", "1.557407724655"},
    // a call that never ends has no value
    {"sin(3", ""}, {"1+tg(", ""},
    // infinite and undefined values leave their first characters
    {"9^999", "1."}, {"(1-3)^0.5", "-1."},

    // The right operand is read back from its canonical form: rounded to 13 digits, and an
    // overflowing one ("1.#INF") reads as 1, a negative one ("-1.#INF") as -1.
    //
    // products: the right operand 1.23456789012345678 is written "1.234567890123" (14 bytes),
    // and 5 times that is 6.172839450615 (6.1728394506149993 to 17 digits, rounded up at the
    // 14th). It replaces 1 + 1 + 14 bytes of the 21, so "45678" stays behind.
    {"5*1.23456789012345678", "6.17283945061545678"},
    // powers: 2 to the canonical "1" (1.00000000000049 rounds to 1), replacing "2^1".
    {"2^1.00000000000049", "2.00000000000049"},
    // quotients: the divisor 1.00000000000004e-7 is written "1e-007", which is no bigger than
    // 1e-7: no quotient.
    {"1/0.000000100000000000004", ""},
    // sums: the ")" is dropped. Powers: "4^+58" has the canonical right operand "58", and 4 to
    // the 58th is 8.3076749736557242e34, written "8.307674973656e+034"; it replaces "4^+5",
    // giving "37+8.307674973656e+0348". The sum 37 + "8.3...e+0348" takes the canonical form
    // of 8.3e348, an overflow: "1.#INF", read as 1. So 38 replaces 2 + 1 + 6 bytes,
    // "37+8.3076", giving "3874973656e+0348". Then "3874973656e" + "0348" (canonical "348",
    // one byte shorter) is 3874974004, and the "8" of the exponent stays behind.
    {"37+4^+58)", "38749740048"},
    // 993 to the 84th is 5.5428978315417022e251, written "5.542897831542e+251"; it replaces
    // "993^+8": "1756-5.542897831542e+2514". 1756 minus the canonical "1.#INF" (1) is 1755,
    // replacing "1756-5.5428": "175597831542e+2514". Then 175597831542 + 2514 = 175597834056.
    {"1756-993^+84", "175597834056"},
    // the argument "03-" is 3 (the right operand of "-" is the empty text, 0, written "0");
    // cos 3 is written "-0.9899924966004": "5--0.989992496600492". The right operand of the
    // "-" at byte 2 is -0.989992496600492, whose canonical form "-0.9899924966005" (16 bytes)
    // is rounded up; 5 minus that is 5.9899924966005003, written "5.989992496601", which
    // replaces 18 of the 20 bytes: "92" stays behind.
    {"5-cos(03-)92", "5.98999249660192"},
    // 10^300 is written "1e+300", its exponent 300 times 10 gives "1+1e+3000"; the sum reads
    // the right operand 1e3000 as "1.#INF", which is 1: 2 replaces "1+1e+300".
    {"1+10^300*10", "20"},
    // the same with a "-" in front: "1--1e+3000", and -1e3000 is "-1.#INF", read as -1.
    {"1--10^300*10", "20"},
};

}  // namespace karovi::test
