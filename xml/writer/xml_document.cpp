/*
 * Builds a tree of elements in memory and turns it into XML text in one recursive walk. Text and
 * attribute values are stored raw and escaped only as they are written, so a value passed in
 * already escaped comes out escaped twice. Names are written exactly as given. A parent owns its
 * children; the link back to the parent is a plain pointer.
 */
#include "xml/writer/xml_document.h"

#include <algorithm>

namespace TXMLEscape {

namespace {
QString escape(const QString &value, bool attribute)
{
    // Nearly every value has nothing to escape and comes back as it is.
    if (std::none_of(value.begin(), value.end(), [attribute](QChar c) {
            // Must cover what the switch below replaces: a character handled only there is missed
            // when nothing else in the value needs escaping.
            const char16_t u = c.unicode();
            return u == u'&' || u == u'<' || u == u'>' || u == u'\r' ||
                   (attribute && (u == u'"' || u == u'\t' || u == u'\n'));
        }))
        return value;
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'\r':
            out += QLatin1String("&#13;");
            break;
        case u'"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case u'\t':
            out += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
            break;
        case u'\n':
            out += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}
} // namespace

QString Text(const QString &value) { return escape(value, false); }
QString Attribute(const QString &value) { return escape(value, true); }

} // namespace TXMLEscape

TXMLElement *TXMLElement::AppendChild(std::unique_ptr<TXMLElement> child)
{
    // Set before the move, which leaves child null; a null child must not be passed in.
    child->m_parent = this;
    m_children.push_back(std::move(child));
    // Stays valid as the vector grows, since only the owning pointers move.
    return m_children.back().get();
}

TXMLElement *TXMLElement::FirstChild(const QString &nodeName) const
{
    for (const auto &child : m_children)
        if (child->m_name == nodeName)
            return child.get();
    return nullptr;
}

void TXMLElement::SetAttribute(const QString &name, const QString &value)
{
    for (auto &attribute : m_attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    m_attributes.append({name, value});
}

QString TXMLElement::Attribute(const QString &name) const
{
    for (const auto &attribute : m_attributes)
        if (attribute.first == name)
            return attribute.second;
    return QString();
}

QString TXMLElement::XML() const
{
    QString out;
    write(out);
    return out;
}

void TXMLElement::write(QString &out) const
{
    out += QLatin1Char('<') + m_name;
    for (const auto &attribute : m_attributes)
        out += QLatin1Char(' ') + attribute.first + QLatin1String("=\"") + TXMLEscape::Attribute(attribute.second) +
               QLatin1Char('"');
    // Text set to an empty string counts as no content.
    if (m_text.isEmpty() && m_children.empty()) {
        out += QLatin1String("/>");
        return;
    }
    // Text precedes the children whatever the order of the calls: text "a" and child b give
    // <x>a<b/></x>.
    out += QLatin1Char('>') + TXMLEscape::Text(m_text);
    for (const auto &child : m_children)
        child->write(out);
    out += QLatin1String("</") + m_name + QLatin1Char('>');
}
