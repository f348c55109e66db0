/*
 * Makes drop-down lists whose entries carry their number as item data, which the other functions
 * search and read.
 */
#include "widgets/number_list.h"
#include <QComboBox>

namespace ravonel::widgets {

QComboBox* makeNumberList(const QString& objectName, const QString& accessibleName, const QList<int>& numbers)
{
    auto* list = new QComboBox;
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setEditable(false);
    for (const int number : numbers)
        list->addItem(QString::number(number), number);
    // Adding to an empty combo box selects its first entry; this takes that back.
    list->setCurrentIndex(-1);
    return list;
}

void showNumber(QComboBox* list, int number)
{
    // findData gives -1 for an absent number, which clears the selection.
    list->setCurrentIndex(list->findData(number));
}

std::optional<int> shownNumber(const QComboBox* list)
{
    if (list->currentIndex() < 0)
        return std::nullopt;
    return list->currentData().toInt();
}

} // namespace ravonel::widgets
