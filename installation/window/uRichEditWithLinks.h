#pragma once

#include "installation/window/Links.h"

#include <QTextEdit>

#include <functional>
#include <string>

namespace quennet {

/// A read-only box of plain text in which ranges can be marked as links. It does not look for links itself.
class TRichEditWithLinks : public QTextEdit {
public:
    using TLinkClicked = std::function<void(TRichEditWithLinks&, const std::string& text)>;

    explicit TRichEditWithLinks(QWidget* parent);

    /// Fired when the left button goes down on a link.
    TLinkClicked OnHyperlinkClicked;

    /// Never read as markup. It replaces the links too.
    void SetText(const std::string& text, Qt::Alignment alignment = Qt::AlignLeft);
    /// Positions count the characters of `toPlainText`.
    void SetLinkFormat(LinkRange range);
    /// For a box without scroll bars: a text that would be cut off is drawn smaller instead.
    void ShrinkToFit();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Fit();

    bool Shrinks_ = false;
};

} // namespace quennet
