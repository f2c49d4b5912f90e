/*
 * Turns column values into the text the filing takes and appends elements at the generator's
 * cursor, each name carrying the section's prefix. The free functions bind the operator and
 * quarter to a statement and open it; the members of TEscrita call them with the identifiers the
 * caller gave. An entry becomes the cursor, its leaves go under it, and Voltar must follow before
 * the next entry, or that one would nest inside it.
 */
#include "xml/financial/quadro_escrita.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_system_date.h"
#include "xml/financial/formato_xml.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <QDate>

#include <utility>

using namespace Qt::StringLiterals;

namespace GerarXmlQuadro {

QString TextoEm(const TKVQuery &q, int indice)
{
    const QVariant value = q.FieldValue(indice);
    if (value.isNull())
        return QString();
    // Dates are caught before the general conversion: QVariant's own text of a date and time
    // carries the time as well, as in "2018-03-31T00:00:00.000".
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return TFOLTRAXMLLib::RetornaData(KVDate::FromQDate(value.toDate()));
    return value.toString();
}

QString TextoDaColuna(const TKVQuery &q, const QString &coluna) { return TextoEm(q, q.FieldIndexOrRaise(coluna)); }

QString DataEm(const TKVQuery &q, int indice)
{
    const QVariant value = q.FieldValue(indice);
    if (value.isNull() || !value.toDate().isValid())
        return QString();
    // 30/12/1899 is the program's empty date, which older imports stored for no date.
    const TDateTime data = KVDate::FromQDate(value.toDate());
    return KVDate::Empty(data) ? QString() : TFOLTRAXMLLib::RetornaData(data);
}

QString DataDaColuna(const TKVQuery &q, const QString &coluna) { return DataEm(q, q.FieldIndexOrRaise(coluna)); }

TKVQueryPtr Preparar(const QString &sql, const QString &operadora, const QString &trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->LeituraDireta = true;
    const QStringList nomes = q->ParamNames();
    // Bound only when the statement names it, so one that selects by another name, such as
    // pOperadoraID, can pass through here too and have that value set by its caller.
    if (nomes.contains(u"pid_operadora"_s))
        q->SetParam(u"pid_operadora"_s, operadora);
    if (nomes.contains(u"pid_trimestre"_s))
        q->SetParam(u"pid_trimestre"_s, trimestre);
    return q;
}

TKVQueryPtr Abrir(TKVQueryPtr q, const QString &purpose, const TParametros &outros)
{
    for (const auto &[nome, valor] : outros)
        q->SetParam(nome, valor);
    q->Open(purpose);
    return q;
}

// The generator and the observers are kept by reference and must outlive this object; the
// identifiers and names are its own copies.
TEscrita::TEscrita(TXMLGenerator &xml, TLeituraQuadro leitura, QString tag, QString raiz, TSubject &observados)
    : m_xml(xml), m_leitura(std::move(leitura)), m_tag(std::move(tag)), m_raiz(std::move(raiz)),
      m_observados(observados)
{
}

TXMLElement *TEscrita::Entrada(const QString &elemento) { return m_xml.AddNode(Tag(elemento)); }

void TEscrita::Texto(const QString &elemento, const QString &valor)
{
    m_xml.AddText(Tag(elemento), FormatoXml::TextoASCII(valor));
}

void TEscrita::Numero(const QString &elemento, const QString &valorFormatado)
{
    m_xml.AddNumber(Tag(elemento), valorFormatado);
}

void TEscrita::Valor(const QString &elemento, const TKVQuery &q, const QString &coluna)
{
    // A null column reaches FormatarValor as empty text.
    Numero(elemento, FormatoXml::FormatarValor(TextoDaColuna(q, coluna)));
}

void TEscrita::Voltar(const QString &elemento) { m_xml.LevelUpNode(Tag(elemento)); }

TKVQueryPtr TEscrita::Preparar(const QString &sql) const
{
    return GerarXmlQuadro::Preparar(sql, m_leitura.Operadora, m_leitura.Trimestre);
}

TKVQueryPtr TEscrita::Abrir(const QString &sql, const QString &purpose, const TParametros &outros) const
{
    return GerarXmlQuadro::Abrir(Preparar(sql), purpose, outros);
}

TKVQueryPtr TEscrita::AbrirAtual(const QString &sql, const QString &purpose, const TParametros &outros) const
{
    return GerarXmlQuadro::Abrir(
        GerarXmlQuadro::Preparar(sql, m_leitura.OperadoraAtual, m_leitura.TrimestreAtual), purpose, outros);
}

} // namespace GerarXmlQuadro
