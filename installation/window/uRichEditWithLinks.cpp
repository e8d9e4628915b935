#include "installation/window/uRichEditWithLinks.h"

#include "platform/Text.h"

#include <QMouseEvent>

namespace quennet {
namespace {

constexpr int kSmallestFontPixels = 9;

} // namespace

TRichEditWithLinks::TRichEditWithLinks(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    viewport()->setMouseTracking(true);
}

void TRichEditWithLinks::SetText(const std::string& text, Qt::Alignment alignment)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    option.setTabStopDistance(48);
    document()->setDefaultTextOption(option);

    // The new text would otherwise take on the format of a link that was last clicked.
    clear();
    setCurrentCharFormat({});
    setPlainText(platform::Decode(text));
    Fit();
}

void TRichEditWithLinks::SetLinkFormat(LinkRange range)
{
    QTextCursor cursor(document());
    cursor.setPosition(range.Start);
    cursor.setPosition(range.End, QTextCursor::KeepAnchor);

    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(cursor.selectedText());
    format.setFontUnderline(true);
    format.setForeground(QColor(0, 0, 255));
    cursor.setCharFormat(format);
}

void TRichEditWithLinks::ShrinkToFit()
{
    Shrinks_ = true;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(2);
}

void TRichEditWithLinks::mousePressEvent(QMouseEvent* event)
{
    const QString link = anchorAt(event->pos());
    QTextEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !link.isEmpty() && OnHyperlinkClicked)
        OnHyperlinkClicked(*this, link.toStdString());
}

void TRichEditWithLinks::mouseMoveEvent(QMouseEvent* event)
{
    QTextEdit::mouseMoveEvent(event);
    viewport()->setCursor(anchorAt(event->pos()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void TRichEditWithLinks::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    Fit();
}

void TRichEditWithLinks::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Fit();
}

void TRichEditWithLinks::Fit()
{
    if (!Shrinks_)
        return;
    QFont drawn = font();
    document()->setDefaultFont(drawn);
    while (document()->size().height() > viewport()->height() && drawn.pixelSize() > kSmallestFontPixels) {
        drawn.setPixelSize(drawn.pixelSize() - 1);
        document()->setDefaultFont(drawn);
    }
}

} // namespace quennet
