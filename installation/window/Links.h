#pragma once

#include <QStringView>

#include <vector>

namespace quennet {

struct LinkRange {
    int Start;
    int End;

    bool operator==(const LinkRange&) const = default;
};

enum class LinkKinds { Web, WebAndMail };

/// Every run of at most 100 characters from "http" or "mailto:" to the next blank or line end, in order. Runs that
/// overlap are one link.
std::vector<LinkRange> FindLinks(QStringView text, LinkKinds kinds);

} // namespace quennet
