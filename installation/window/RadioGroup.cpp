#include "installation/window/RadioGroup.h"

#include <QRadioButton>

namespace quennet {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent)
{
    connect(&Buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && OnChange)
            OnChange();
    });
}

void RadioGroup::AddItem(QString text)
{
    const int index = static_cast<int>(Buttons().size());
    // A single "&" would mark a shortcut.
    auto* button = new QRadioButton(text.replace("&", "&&"), this);
    button->setObjectName(objectName() + '_' + QString::number(index));
    Buttons_.addButton(button, index);
    button->setChecked(index == 0);
    button->show();
    ArrangeItems();
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    ArrangeItems();
}

void RadioGroup::paintEvent(QPaintEvent* event)
{
    if (!title().isEmpty())
        QGroupBox::paintEvent(event);
}

void RadioGroup::ArrangeItems()
{
    const QRect area = rect().marginsRemoved(title().isEmpty() ? QMargins(4, 19, 0, 4) : QMargins(8, 22, 2, 3));
    const int count = static_cast<int>(Buttons().size());
    for (int index = 0; index < count; ++index)
        Buttons_.button(index)->setGeometry(area.left(), area.top() + area.height() * index / count, area.width(),
                                            area.height() / count);
}

} // namespace quennet
