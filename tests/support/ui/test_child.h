#pragma once
// Window tests reach a window's widgets by their object names, not through its members:
// the widgets stay private to the window, and a renamed or missing widget fails the test
// with its name instead of a null dereference.
#include <QObject>
#include <QString>
#include <gtest/gtest.h>
#include <concepts>
#include <stdexcept>

namespace diops::test {

template <class T>
T *Child(const QObject &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found) {
        ADD_FAILURE() << "a janela " << window.metaObject()->className() << " não tem o elemento \""
                      << name.toStdString() << "\" do tipo pedido";
        throw std::logic_error("elemento de janela ausente: " + name.toStdString());
    }
    return found;
}

template <class T>
T *Child(const QObject *window, const QString &name)
{
    return Child<T>(*window, name);
}

// The same through whatever holds the window (a smart pointer, an open-window guard).
template <class T, class Holder>
requires requires(const Holder &h)
{
    {
        h.operator->()
        } -> std::convertible_to<const QObject *>;
}
T *Child(const Holder &holder, const QString &name) { return Child<T>(*holder.operator->(), name); }

} // namespace diops::test
