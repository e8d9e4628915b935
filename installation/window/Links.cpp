#include "installation/window/Links.h"

#include <algorithm>

namespace quennet {
namespace {

constexpr int kLongestLink = 100;
// "mailto:" and the two characters after it belong to the link even when one of them is a blank.
constexpr int kShortestMailLink = 9;

int EndOfLink(QStringView text, int start, int shortest)
{
    const int limit = std::min(start + kLongestLink, static_cast<int>(text.size()));
    int end = start;
    while (end < limit && text[end] != u'\n' && (text[end] != u' ' || end - start < shortest))
        ++end;
    return end;
}

} // namespace

std::vector<LinkRange> FindLinks(QStringView text, LinkKinds kinds)
{
    std::vector<LinkRange> links;
    for (int start = 0; start < text.size(); ++start) {
        const bool isMail = kinds == LinkKinds::WebAndMail && text.sliced(start).startsWith(u"mailto:");
        if (!isMail && !text.sliced(start).startsWith(u"http"))
            continue;
        const int end = EndOfLink(text, start, isMail ? kShortestMailLink : 0);
        if (!links.empty() && start <= links.back().End)
            links.back().End = std::max(links.back().End, end);
        else
            links.push_back({start, end});
    }
    return links;
}

} // namespace quennet
