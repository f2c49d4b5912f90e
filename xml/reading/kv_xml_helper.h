#pragma once
// Looks into a filed XML without loading it (the scan stops as soon as it knows the
// answer), writes single child elements, digests a text, and sets one property of an
// object tree by element name.
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_date.h"

#include <QString>
#include <memory>

class TKVPublicado;
class TKVXMLNode;
class TXMLElement;

class TKVXMLHelper {
public:
    // The prefix of the first element with its ":", or empty (also for a file
    // without elements).
    static QString GetPrefix(const QString &Filename);
    // An element named Tag (trimmed, case ignored, prefix included) is among the
    // first Count start elements.
    static bool TagExists(const QString &Filename, const QString &Tag, int Count);
    // The first character data inside an element named Tag among the first Count
    // start elements, or empty.
    static QString GetTagValue(const QString &Filename, const QString &Tag, int Count);
    // The first element named Tag (trimmed, case ignored) with everything below it,
    // read as far as its end tag only; nullptr when the file has none. A file cut
    // after that element still answers.
    static std::unique_ptr<TKVXMLNode> GetElement(const QString &Filename, const QString &Tag);

    // MD5 of the text's Windows-1252 bytes, 32 upper-case hex digits.
    static QString CalculateHash(const QString &Content);

    // A child NodeName under node, unless the value is empty and GerarVazio is false.
    static void GerarNode(TXMLElement *node, const QString &NodeName, const QString &Value, bool GerarVazio);
    static void GerarNode(TXMLElement *node, const QString &NodeName, int Value, bool GerarVazio);
    // Cut (not rounded) to two decimals, "." as separator: 1234.5 "1234.50", 1234 "1234",
    // zero "0.00".
    static void GerarNode(TXMLElement *node, const QString &NodeName, const TKVCurrency &Value, bool GerarVazio);
    static void GerarNodeDate(TXMLElement *node, const QString &NodeName, TDateTime Value, bool GerarVazio);

    // Sets the property of Obj (searched through its object properties too) whose
    // lower-case name equals NodeName without its prefix; true when one was set.
    static bool SetValueObj(TKVPublicado *Obj, const QString &NodeName, const QString &NodeValueStr);

    // The text GerarNode writes for an amount.
    static QString TextoMontante(const TKVCurrency &Value);
};
