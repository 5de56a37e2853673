/*
 * Runs a PCRE2 search over a UTF-8 subject and keeps every match's capture spans, so the getters
 * and Replace can read them afterwards. Execute copies the pattern and subject into members, puts
 * a callout in front of the pattern so that Watch can stop the search on cancel or deadline, then
 * steps through the subject collecting matches. When a match limit is hit, the search moves on one
 * character instead of failing. The getters use 1-based match indices and byte positions into the
 * stored subject, and each Execute resets all stored state first.
 */
#include "platform/text/RegexMatcher.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>

namespace karovi {
namespace {

constexpr std::string_view kQuotePlaceholder = "#引号";
// Marks a span whose group took no part in the match; it is never a real byte offset.
constexpr std::size_t kUnset = static_cast<std::size_t>(-1);

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using CompileContext = std::unique_ptr<pcre2_compile_context, Deleter<pcre2_compile_context, pcre2_compile_context_free>>;
using MatchContext = std::unique_ptr<pcre2_match_context, Deleter<pcre2_match_context, pcre2_match_context_free>>;
using Code = std::unique_ptr<pcre2_code, Deleter<pcre2_code, pcre2_code_free>>;
using MatchData = std::unique_ptr<pcre2_match_data, Deleter<pcre2_match_data, pcre2_match_data_free>>;
using JitStack = std::unique_ptr<pcre2_jit_stack, Deleter<pcre2_jit_stack, pcre2_jit_stack_free>>;

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit; (hit = text.find(find, at)) != std::string_view::npos; at = hit + find.size())
        out.append(text.substr(at, hit - at)).append(replacement);
    out.append(text.substr(at));
    return out;
}

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The pattern with a callout in front, so that every match attempt reports where it starts
// (see Watch). Settings such as (*UTF) or (*LIMIT_MATCH=n) must stay first.
std::string WithStartCallout(std::string_view pattern)
{
    std::size_t at = 0;
    // Only leading items of upper-case letters, digits, "_" and "=" inside "(*...)" count as
    // settings: "(*UTF)(*LIMIT_MATCH=100)ab" becomes "(*UTF)(*LIMIT_MATCH=100)(?C)ab", and "(?i)x"
    // becomes "(?C)(?i)x".
    while (pattern.substr(at, 2) == "(*") {
        std::size_t close = at + 2;
        while (close < pattern.size() &&
               ((pattern[close] >= 'A' && pattern[close] <= 'Z') || (pattern[close] >= '0' && pattern[close] <= '9') ||
                pattern[close] == '_' || pattern[close] == '='))
            ++close;
        // An unclosed item, or one holding any other character, ends the scan, and the callout
        // goes in front of it.
        if (close >= pattern.size() || pattern[close] != ')')
            break;
        at = close + 1;
    }
    std::string out(pattern.substr(0, at));
    return out.append("(?C)").append(pattern.substr(at));
}

// Called by PCRE2 as each match attempt starts: notes where, and ends the search once its
// budget is spent. The clock is read at every 32nd attempt only: most attempts end within a
// few steps, and none runs longer than its match limit allows.
struct Watch {
    const RegexBudget& budget;
    std::size_t attemptStart = 0;
    unsigned attempts = 0;
    RegexSearchEnd end = RegexSearchEnd::Whole;

    static int AttemptStarts(pcre2_callout_block* block, void* data)
    {
        auto& watch = *static_cast<Watch*>(data);
        watch.attemptStart = block->start_match;
        // The cancel flag is checked at every attempt; the clock only at attempts 0, 32, 64 and so
        // on, counted across the whole Execute because one Watch serves every pcre2_match call.
        if (watch.budget.cancel != nullptr && watch.budget.cancel->load(std::memory_order_relaxed))
            watch.end = RegexSearchEnd::Cancelled;
        else if (watch.attempts++ % 32 == 0 && std::chrono::steady_clock::now() >= watch.budget.deadline)
            watch.end = RegexSearchEnd::OutOfTime;
        // A negative return ends pcre2_match with that value, which Execute reads as the budget
        // being spent.
        return watch.end == RegexSearchEnd::Whole ? 0 : PCRE2_ERROR_CALLOUT;
    }
};

bool IsLimit(int rc)
{
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
           rc == PCRE2_ERROR_JIT_STACKLIMIT;
}

}  // namespace

bool RegexMatcher::Execute(std::string_view pattern, std::string_view subject, bool caseSensitive,
                           bool multiline, bool global, bool quotePlaceholder)
{
    // The placeholder is replaced before compiling, and m_pattern keeps the replaced text that
    // GetPattern returns.
    m_pattern = quotePlaceholder ? ReplaceAll(pattern, kQuotePlaceholder, "\"") : std::string(pattern);
    m_subject = std::string(subject);
    // Everything is reset first, so a failed Execute leaves no matches, and GetPattern and Replace
    // then return empty text.
    m_matches.clear();
    m_groupCount = 0;
    m_executed = false;
    m_searchEnd = RegexSearchEnd::Whole;

    CompileContext compileContext(pcre2_compile_context_create(nullptr));
    if (!compileContext)
        return false;
    // "." stops at "\n" only and "^"/"$" see "\n" as the line end, as in the scripting
    // engine whose patterns the scrapers were written for; \uhhhh is understood too.
    pcre2_set_newline(compileContext.get(), PCRE2_NEWLINE_LF);
    // PCRE2_MATCH_INVALID_UTF lets a subject with broken UTF-8 be searched instead of rejected.
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX;
    if (!caseSensitive)
        options |= PCRE2_CASELESS;
    if (multiline)
        options |= PCRE2_MULTILINE;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    const std::string compiled = WithStartCallout(m_pattern);
    Code code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(compiled.data()), compiled.size(), options, &errorCode,
                            &errorOffset, compileContext.get()));
    if (!code)
        return false;
    pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);  // falls back to the interpreter on failure

    MatchData matchData(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    MatchContext matchContext(pcre2_match_context_create(nullptr));
    // If the 32 KiB to 4 MiB stack cannot be made, the match context keeps PCRE2's default JIT
    // stack.
    JitStack jitStack(pcre2_jit_stack_create(32 * 1024, 4 * 1024 * 1024, nullptr));
    if (!matchData || !matchContext)
        return false;
    if (jitStack)
        pcre2_jit_stack_assign(matchContext.get(), nullptr, jitStack.get());
    pcre2_set_match_limit(matchContext.get(), m_budget.matchLimit);
    pcre2_set_depth_limit(matchContext.get(), m_budget.depthLimit);
    Watch watch{m_budget};
    pcre2_set_callout(matchContext.get(), &Watch::AttemptStarts, &watch);

    uint32_t captureCount = 0;
    pcre2_pattern_info(code.get(), PCRE2_INFO_CAPTURECOUNT, &captureCount);
    const auto* text = reinterpret_cast<PCRE2_SPTR>(m_subject.data());
    const std::size_t length = m_subject.size();

    std::vector<Match> found;
    std::size_t offset = 0;
    uint32_t matchOptions = 0;
    // Steps past continuation bytes so that a new start offset never falls inside a UTF-8
    // character; from byte 10, where a three-byte character starts, it returns 13.
    const auto nextCharacter = [&](std::size_t at) {
        ++at;
        while (at < length && IsContinuationByte(m_subject[at]))
            ++at;
        return at;
    };
    // The "<=" lets an empty match be found at the very end: "x*" on "ab" matches empty at 0, 1
    // and 2, each followed by a failed anchored non-empty retry, giving three matches.
    while (offset <= length) {
        // Reset so that a limit error is measured from this call's offset, not from a position
        // reported during an earlier call.
        watch.attemptStart = offset;
        const int rc = pcre2_match(code.get(), text, length, offset, matchOptions, matchData.get(),
                                   matchContext.get());
        if (rc == PCRE2_ERROR_NOMATCH) {
            if (matchOptions == 0)
                break;
            // No non-empty match where the last empty one stood: step one character on.
            if (offset >= length)
                break;
            offset = nextCharacter(offset);
            matchOptions = 0;
            continue;
        }
        if (IsLimit(rc)) {
            // Nothing can be matched at this place within the limits; the rest of the
            // subject still counts.
            if (watch.attemptStart >= length)
                break;
            // The next search starts one character past where the failing attempt began, or past
            // offset if no later attempt was reported; a limit hit at the last position ends the
            // search instead.
            offset = nextCharacter(std::max(watch.attemptStart, offset));
            matchOptions = 0;
            continue;
        }
        if (rc == PCRE2_ERROR_CALLOUT)
            break;  // the budget is spent
        // Any other error fails the whole Execute: the matches found so far are dropped and
        // m_executed stays false.
        if (rc < 0)
            return false;

        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData.get());
        Match match;
        match.spans.reserve(2 * (captureCount + 1));
        for (uint32_t k = 0; k <= captureCount; ++k) {
            // Groups at or above rc did not take part, and a skipped inner group reads
            // PCRE2_UNSET; both are stored as kUnset pairs.
            const bool set = k < static_cast<uint32_t>(rc) && ovector[2 * k] != PCRE2_UNSET;
            match.spans.push_back(set ? ovector[2 * k] : kUnset);
            match.spans.push_back(set ? ovector[2 * k + 1] : kUnset);
        }
        const std::size_t start = ovector[0], end = ovector[1];
        found.push_back(std::move(match));
        // Without global, only the first match is kept.
        if (!global)
            break;
        if (end <= start) {
            // An empty match: look for a non-empty one at the same place before moving on.
            offset = start;
            matchOptions = PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED;
        } else {
            offset = end;
            matchOptions = 0;
        }
    }

    // Matches are stored only here; m_searchEnd tells a complete list (Whole) apart from one cut
    // short by cancel or the deadline.
    m_matches = std::move(found);
    m_groupCount = static_cast<int>(captureCount);
    m_executed = true;
    m_searchEnd = watch.end;
    return true;
}

std::string RegexMatcher::GetPattern() const
{
    return m_executed ? m_pattern : std::string();
}

int RegexMatcher::GetMatchCount() const
{
    return static_cast<int>(m_matches.size());
}

std::string RegexMatcher::GetMatchText(int i, int* position) const
{
    return SpanText(i, 0, position);
}

std::string RegexMatcher::GetSubMatchText(int i, int j, int* position) const
{
    if (j < 1) {
        if (position)
            *position = -1;
        return {};
    }
    return SpanText(i, j, position);
}

std::string RegexMatcher::SpanText(int i, int j, int* position) const
{
    if (position)
        *position = -1;
    // i counts matches from 1 and j = 0 is the whole match; any index out of range gives empty
    // text with position -1.
    if (i < 1 || i > GetMatchCount() || j < 0 || j > m_groupCount)
        return {};
    const Match& match = m_matches[i - 1];
    const std::size_t start = match.spans[2 * j], end = match.spans[2 * j + 1];
    if (start == kUnset || end < start)
        return {};
    if (position)
        *position = static_cast<int>(start);
    // position is a byte offset into the stored subject, not a character count.
    return m_subject.substr(start, end - start);
}

int RegexMatcher::GetSubMatchCount() const
{
    // A pattern with groups still reports 0 when nothing matched.
    return m_matches.empty() ? 0 : m_groupCount;
}

std::string RegexMatcher::Replace(std::string_view replacement) const
{
    if (!m_executed)
        return {};
    std::string out;
    std::size_t copied = 0;
    for (const Match& match : m_matches) {
        const std::size_t start = match.spans[0], end = match.spans[1];
        // Subject text between the previous match end and this match start is copied unchanged,
        // and the tail follows after the loop, so with no matches the subject comes back whole.
        out.append(m_subject, copied, start - copied);
        // An unset group inserts nothing.
        const auto group = [&](int k) -> std::string_view {
            const std::size_t s = match.spans[2 * k], e = match.spans[2 * k + 1];
            return s == kUnset ? std::string_view() : std::string_view(m_subject).substr(s, e - s);
        };
        for (std::size_t k = 0; k < replacement.size(); ++k) {
            const char c = replacement[k];
            const char next = k + 1 < replacement.size() ? replacement[k + 1] : '\0';
            // A "$" at the end of the replacement, or before a character with no meaning here,
            // stays literal.
            if (c != '$' || next == '\0') {
                out.push_back(c);
            } else if (next == '$') {
                out.push_back('$');
                ++k;
            } else if (next == '&') {
                out.append(group(0));
                ++k;
            } else if (next == '`') {
                out.append(m_subject, 0, start);
                ++k;
            } else if (next == '\'') {
                out.append(m_subject, end);
                ++k;
            } else if (next >= '0' && next <= '9') {
                // Two digits when they name a group, else one digit when it does.
                const char third = k + 2 < replacement.size() ? replacement[k + 2] : '\0';
                // With 12 groups "$12" inserts group 12; with 3 groups it inserts group 1 followed
                // by "2"; "$0" stays "$0", because 0 names no group here.
                const int two = (third >= '0' && third <= '9') ? (next - '0') * 10 + (third - '0') : 0;
                const int one = next - '0';
                if (two >= 1 && two <= m_groupCount) {
                    out.append(group(two));
                    k += 2;
                } else if (one >= 1 && one <= m_groupCount) {
                    out.append(group(one));
                    ++k;
                } else {
                    out.push_back(c);
                }
            } else {
                out.push_back(c);
            }
        }
        copied = end;
    }
    out.append(m_subject, copied);
    return out;
}

}  // namespace karovi
