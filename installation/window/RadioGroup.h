#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>

#include <functional>

namespace quennet {

/// A column of radio buttons that share the box's height. Without a caption it has no frame.
class RadioGroup : public QGroupBox {
public:
    explicit RadioGroup(QWidget* parent);

    /// Fired whenever another item becomes the chosen one.
    std::function<void()> OnChange;

    /// The first item is chosen. Each button is named after the group and its index, as in "CommsSeln_1".
    void AddItem(QString text);
    int ItemIndex() const { return Buttons_.checkedId(); }
    void SetItemIndex(int index) { Buttons_.button(index)->setChecked(true); }
    QList<QAbstractButton*> Buttons() const { return Buttons_.buttons(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ArrangeItems();

    QButtonGroup Buttons_;
};

} // namespace quennet
