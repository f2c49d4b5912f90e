#pragma once
// What every section of the financial filing from 2016 is written with: whose rows it
// reads (told by the caller), its readings, the leaves it appends at the generator's
// cursor and the observers it tells of its progress. Every element name is the
// regulator's; amounts follow FormatoXml::FormatarValor.
#include "framework/data/kv_data_query.h"
#include "framework/files/kv_patterns.h"
#include "framework/system/kv_exception.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TXMLElement;
class TXMLGenerator;

// A block that cannot be written as the data stand: the generation stops and the
// message reaches the user as an alert. Campo names what the alert is about.
class EGeracaoXMLInterrompida : public EKVError {
public:
    EGeracaoXMLInterrompida(const QString &campo, const QString &message) : EKVError(message), Campo(campo) {}
    QString Campo;
};

// Whose rows the sections read, as the caller tells them: the filing's operator and
// quarter, and the program's current ones, which some sections have always read (the
// generate-and-send window files the current quarter, so there both are the same; a
// caller that files another quarter gets those sections of the current one).
struct TLeituraQuadro {
    QString Operadora;
    QString Trimestre;
    QString OperadoraAtual;
    QString TrimestreAtual;
    // IN 20 is filed for cooperatives only.
    bool Cooperativa = false;
};

namespace GerarXmlQuadro {

using TParametros = QList<QPair<QString, QVariant>>;

// A null column reads as the empty text; a date as "YYYY-MM-DD". By index for the
// loops over many rows: the name is looked up once per statement, not once per row.
QString TextoEm(const TKVQuery &q, int indice);
QString TextoDaColuna(const TKVQuery &q, const QString &coluna);
// The date as "YYYY-MM-DD"; empty for none (and for the program's empty date).
QString DataEm(const TKVQuery &q, int indice);
QString DataDaColuna(const TKVQuery &q, const QString &coluna);

// The statement on the operator and quarter (parameters pid_operadora and pid_trimestre
// when it has them), not yet run: run again with other values of its other parameters,
// it is prepared once. Its rows are read by the query itself when every column allows
// it (texts and amounts; FieldValue gives the same values either way).
TKVQueryPtr Preparar(const QString &sql, const QString &operadora, const QString &trimestre);
// The prepared statement with the extra parameters, open.
TKVQueryPtr Abrir(TKVQueryPtr q, const QString &purpose, const TParametros &outros = {});

// One section's writing: the generator whose cursor it appends at, whose rows it reads,
// the prefix of its element names and the observers of the writer.
class TEscrita {
public:
    TEscrita(TXMLGenerator &xml, TLeituraQuadro leitura, QString tag, QString raiz, TSubject &observados);

    TXMLGenerator &Xml() const { return m_xml; }
    const TLeituraQuadro &Leitura() const { return m_leitura; }
    const QString &Operadora() const { return m_leitura.Operadora; }
    const QString &Trimestre() const { return m_leitura.Trimestre; }
    QString Ano() const { return m_leitura.Trimestre.left(4); }
    // The element that holds every block ("financeiro").
    const QString &Raiz() const { return m_raiz; }
    QString Tag(const QString &name) const { return m_tag + name; }

    // An entry (or a section element) added at the cursor, which becomes the cursor.
    TXMLElement *Entrada(const QString &elemento);
    // Leaves: text made ASCII; a number already formatted; the amount of the column.
    void Texto(const QString &elemento, const QString &valor);
    void Numero(const QString &elemento, const QString &valorFormatado);
    void Valor(const QString &elemento, const TKVQuery &q, const QString &coluna);
    // The cursor back to the element.
    void Voltar(const QString &elemento);

    // The readings on the filing's operator and quarter, and on the current ones.
    TKVQueryPtr Preparar(const QString &sql) const;
    TKVQueryPtr Abrir(const QString &sql, const QString &purpose, const TParametros &outros = {}) const;
    TKVQueryPtr AbrirAtual(const QString &sql, const QString &purpose, const TParametros &outros = {}) const;

    void Avisar() { m_observados.NotifyObservers(); }

private:
    TXMLGenerator &m_xml;
    TLeituraQuadro m_leitura;
    QString m_tag;
    QString m_raiz;
    TSubject &m_observados;
};

} // namespace GerarXmlQuadro
