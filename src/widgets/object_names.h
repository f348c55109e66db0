#pragma once
#include <QString>

namespace ravonel::widgets {

// An object name for a member of an indexed control group: "Option9_2".
inline QString indexedName(const QString& group, int index)
{
    return group + QLatin1Char('_') + QString::number(index);
}

} // namespace ravonel::widgets
