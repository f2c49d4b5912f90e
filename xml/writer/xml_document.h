#pragma once
// The document the filing writers build: elements with their attributes (kept in
// the order they were set) and text, and its one serialisation: no declaration, no
// whitespace between elements, "<x/>" for an element without content, the
// characters XML reserves escaped, and nothing else (no CDATA, comment or DOCTYPE).
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

class TXMLElement {
public:
    explicit TXMLElement(const QString &nodeName) : m_name(nodeName) {}
    TXMLElement(const TXMLElement &) = delete;
    TXMLElement &operator=(const TXMLElement &) = delete;

    const QString &NodeName() const { return m_name; }
    // The element made new under another name (no text, attributes or children), for
    // a writer that holds one leaf at a time.
    void Reuse(const QString &nodeName)
    {
        m_name = nodeName;
        m_text.clear();
        m_attributes.clear();
        m_children.clear();
    }
    // nullptr for the root.
    TXMLElement *ParentNode() const { return m_parent; }
    // Takes ownership and returns the child.
    TXMLElement *AppendChild(std::unique_ptr<TXMLElement> child);
    const std::vector<std::unique_ptr<TXMLElement>> &ChildNodes() const { return m_children; }
    // The first child element of that name (exact), or nullptr.
    TXMLElement *FirstChild(const QString &nodeName) const;

    const QString &Text() const { return m_text; }
    void SetText(const QString &text) { m_text = text; }

    // Replaces the value of an attribute of that name where it stands, else appends it.
    void SetAttribute(const QString &name, const QString &value);
    // Empty when the element has no such attribute.
    QString Attribute(const QString &name) const;
    const QList<QPair<QString, QString>> &Attributes() const { return m_attributes; }

    // The element and everything below it, serialised.
    QString XML() const;

private:
    void write(QString &out) const;

    QString m_name;
    QString m_text;
    QList<QPair<QString, QString>> m_attributes;
    std::vector<std::unique_ptr<TXMLElement>> m_children;
    TXMLElement *m_parent = nullptr;
};

// One document: the root element and what hangs from it.
class TXMLDocument {
public:
    explicit TXMLDocument(const QString &rootName) : m_root(std::make_unique<TXMLElement>(rootName)) {}
    TXMLElement *DocumentElement() const { return m_root.get(); }
    // The serialisation of the root (no XML declaration).
    QString XML() const { return m_root->XML(); }

private:
    std::unique_ptr<TXMLElement> m_root;
};

namespace TXMLEscape {
// & < > as entity references; a carriage return as &#13; so that a reader keeps it.
QString Text(const QString &value);
// As Text, and " and the tab and line feed as references, so that a reader gets the
// value back unchanged (attribute values are otherwise normalised).
QString Attribute(const QString &value);
} // namespace TXMLEscape
