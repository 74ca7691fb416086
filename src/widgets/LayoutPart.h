#pragma once

// One part of a column or row a window lays out: a widget, a layout, a space of some
// pixels, or nothing at all.

#include <QBoxLayout>

#include <cstddef>

namespace lumora {

class TLayoutPart {
public:
    TLayoutPart(std::nullptr_t) {}
    TLayoutPart(QWidget* widget) : m_widget(widget) {}
    TLayoutPart(QLayout* layout) : m_layout(layout) {}
    static TLayoutPart space(int pixels)
    {
        TLayoutPart part(nullptr);
        part.m_space = pixels;
        return part;
    }

    void addTo(QBoxLayout* box, int stretch = 0) const
    {
        if (m_widget)
            box->addWidget(m_widget, stretch);
        else if (m_layout)
            box->addLayout(m_layout, stretch);
        else if (m_space > 0)
            box->addSpacing(m_space);
    }

    // The same at index of box (a space: nothing).
    void insertInto(QBoxLayout* box, int index) const
    {
        if (m_widget)
            box->insertWidget(index, m_widget);
        else if (m_layout)
            box->insertLayout(index, m_layout);
    }

private:
    QWidget* m_widget = nullptr;
    QLayout* m_layout = nullptr;
    int m_space = 0;
};

} // namespace lumora
