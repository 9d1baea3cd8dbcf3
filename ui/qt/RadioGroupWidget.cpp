#include "ui/qt/RadioGroupWidget.h"

#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/qt/base/QtText.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include <vector>

namespace {

// Radio items spread evenly over the group below its caption, as long as
// each keeps a readable height; more items than that keep the height and
// scroll inside the group, whose own place never changes.
constexpr int RadioCaptionHeight = 16;
constexpr int SmallestRadioItemHeight = 18;

class RadioGroupWidget : public ControlWidget {
public:
    RadioGroupWidget(TRadioGroup& group, QWidget* parent, WidgetHost& host)
        : ControlWidget(group, new QGroupBox(ToQt(group.Caption()), parent)),
          Group(group),
          Host(host),
          Box(static_cast<QGroupBox*>(Widget())),
          Scroll(new QScrollArea(Box)),
          Buttons(new QButtonGroup(Box))
    {
        // The longest names need every pixel of the designed width.
        Box->setStyleSheet(QStringLiteral("QRadioButton { spacing: 3px; }"));
        Scroll->setFrameShape(QFrame::NoFrame);
        // Focus goes to the items, never to the area that scrolls them.
        Scroll->setFocusPolicy(Qt::NoFocus);
        Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Scroll->setWidget(new QWidget);
        Scroll->viewport()->setAutoFillBackground(false);
        Scroll->widget()->setAutoFillBackground(false);
        MakeItems();
        QObject::connect(Buttons, &QButtonGroup::idClicked, Box, [&form = host.Form, &group](int index) {
            form.HandleEvent([&group, index] { group.SetItemIndex(index); });
        });
    }

    // The group takes focus through its radio items.
    QWidget* TabFocusTarget() override
    {
        const auto items = Box->findChildren<QRadioButton*>();
        return items.isEmpty() ? Box : static_cast<QWidget*>(items.first());
    }

    bool DrawsReport() const override { return true; }

protected:
    void SyncKind() override
    {
        if (ItemsDiffer()) {
            MakeItems();
            Host.RenewTabOrder();
        }
        const auto items = Box->findChildren<QRadioButton*>();
        const int index = Group.ItemIndex();
        for (int i = 0; i < items.size(); ++i)
            items[i]->setChecked(i == index);
        if (index >= 0 && index < items.size()) {
            Scroll->ensureWidgetVisible(items[index], 0, 0);
        } else if (!items.isEmpty()) {
            // No item selected: an exclusive group cannot uncheck by itself.
            Buttons->setExclusive(false);
            for (QRadioButton* item : items)
                item->setChecked(false);
            Buttons->setExclusive(true);
        }
    }

private:
    // The radio items, made anew for the group's current item texts.
    void MakeItems()
    {
        for (QAbstractButton* old : Buttons->buttons()) {
            Buttons->removeButton(old);
            delete old;
        }
        std::vector<QRadioButton*> items;
        for (std::size_t i = 0; i < Group.Items().size(); ++i) {
            auto* item = new QRadioButton(ToQt(Group.Items()[i]), Scroll->widget());
            Buttons->addButton(item, static_cast<int>(i));
            items.push_back(item);
            item->show();
        }
        PlaceItems(items);
    }

    void PlaceItems(const std::vector<QRadioButton*>& items)
    {
        const int available = Box->height() - RadioCaptionHeight - 4;
        Scroll->setGeometry(0, RadioCaptionHeight, Box->width(), available);
        if (items.empty())
            return;
        int itemHeight = available / static_cast<int>(items.size());
        int width = Box->width();
        if (itemHeight < SmallestRadioItemHeight) {
            itemHeight = SmallestRadioItemHeight;
            width -= Scroll->verticalScrollBar()->sizeHint().width();
        }
        Scroll->widget()->resize(width, itemHeight * static_cast<int>(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i]->setGeometry(4, static_cast<int>(i) * itemHeight, width - 6, itemHeight);
    }

    bool ItemsDiffer() const
    {
        const QList<QAbstractButton*> shown = Buttons->buttons();
        if (static_cast<std::size_t>(shown.size()) != Group.Items().size())
            return true;
        for (qsizetype i = 0; i < shown.size(); ++i)
            if (shown[i]->text() != ToQt(Group.Items()[static_cast<std::size_t>(i)]))
                return true;
        return false;
    }

    const TRadioGroup& Group;
    WidgetHost& Host;
    QGroupBox* Box;
    QScrollArea* Scroll;
    QButtonGroup* Buttons;
};

}  // namespace

std::unique_ptr<ControlWidget> MakeRadioGroupWidget(TRadioGroup& group, QWidget* parent, WidgetHost& host)
{
    return std::make_unique<RadioGroupWidget>(group, parent, host);
}
