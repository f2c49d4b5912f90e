#pragma once
// The property table each data class of the filed-XML readers publishes, and the
// mapping that fills an object from the child elements of an element.
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_date.h"

#include <QList>
#include <QString>
#include <variant>

class TKVXMLNode;
class TKVPublicado;

// What a property holds. An amount of money is exact (TKVMontante); a measure that is
// no money (an area, a quantity, a percentage) and a date both live in a double, so
// they are told apart by these wrappers; TKVOutro stands for the types the mapping
// never assigns (enumerations, lists) and that the readers set themselves.
struct TKVMontante {
    TKVCurrency *Valor;
};
struct TKVDouble {
    double *Valor;
};
struct TKVData {
    TDateTime *Valor;
};
struct TKVOutro {};
using TKVValor =
    std::variant<QString *, int *, qint64 *, TKVMontante, TKVDouble, TKVData, bool *, TKVPublicado *, TKVOutro>;

struct TKVPropriedade {
    QString Nome;
    TKVValor Valor;
};

// A class whose properties the mapping can find by name. The table lists the
// properties in declaration order and points into this object.
class TKVPublicado {
public:
    virtual ~TKVPublicado() = default;
    virtual QList<TKVPropriedade> Propriedades() = 0;
};

// How the three readers differ when they convert a child's text.
enum class TKVVarianteMapeamento {
    Financeiro,     // before 2016: errors reach the caller, an empty date leaves the property
    Financeiro2016, // as Financeiro, but every error is raised again naming the child
    Cadastral,      // empty Integer/Int64 give 0, an empty date is an error
};

namespace KVXMLMapeamento {

// Fills obj from the children of elemento (nothing when elemento is null): the
// child's name loses its first four characters when semPrefixo is false (the
// document has a prefix), is compared without case with the property names, and its
// text, unchanged, is converted by the property's type. Unknown children are
// skipped. Conversion failures raise EKVError as the variant says.
void PreencherObjeto(TKVPublicado &obj, const TKVXMLNode *elemento, bool temPrefixo, TKVVarianteMapeamento variante);

// The number rule: every "." becomes ","; the text is then read with the decimal
// comma. Raises EKVError for a text that is not a number (an empty one included).
double ValorDouble(const QString &texto);
// The amount of a text ValorDouble reads: the text's own decimal value rounded to four
// decimals, halves to even. Raises EKVError as ValorDouble does, and beyond the
// amount's range.
TKVCurrency ValorMontante(const QString &texto);
// A whole number; raises EKVError for a text that is not one.
qint64 ValorInteiro(const QString &texto, bool vazioZero);

} // namespace KVXMLMapeamento
