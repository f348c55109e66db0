#pragma once
#include <QList>
#include <optional>

class QComboBox;
class QString;

namespace ravonel::widgets {

// A drop-down list of numbers ("2", "3", ... or "10", "20", ...) that the
// user picks from and cannot type into.
QComboBox* makeNumberList(const QString& objectName, const QString& accessibleName, const QList<int>& numbers);

// Shows the entry of the number; a number the list does not hold shows no
// entry at all, so that registering leaves the adapter's value as it is.
void showNumber(QComboBox* list, int number);
// The number of the entry shown; nothing when the list shows none.
std::optional<int> shownNumber(const QComboBox* list);

} // namespace ravonel::widgets
