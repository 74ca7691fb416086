#pragma once

// Names a new widget: its object name (what the tests find it by) and the name a screen
// reader says for it.

#include <QString>

namespace lumora {

template <class TWidget> TWidget* Named(TWidget* widget, const char* objectName, const QString& accessibleName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAccessibleName(accessibleName);
    return widget;
}

} // namespace lumora
