#pragma once
// The schema check of a filing as the generate-and-send window makes it, fed with the
// filing's bytes as its writer writes them, so that the text is never joined or copied
// for it: the schema is the one the document's root declares (the kind's own when it
// declares none), looked for in the program's schema folder as soon as the pieces show
// the root. Feeding never raises; what the check met is told by Concluir.
#include "xml/schema/kv_xml_valid.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <exception>
#include <memory>

class TValidacaoEstruturaXML {
public:
    // xsdDoTipo: the schema file of the filing's kind, for a text that declares none.
    explicit TValidacaoEstruturaXML(QString xsdDoTipo);
    ~TValidacaoEstruturaXML();
    TValidacaoEstruturaXML(const TValidacaoEstruturaXML &) = delete;
    TValidacaoEstruturaXML &operator=(const TValidacaoEstruturaXML &) = delete;

    // The next bytes of the document.
    void Acrescentar(const QByteArray &pedaco);

    enum class TResultado { Valido, Invalido, SemEsquema };
    // After the last piece: valid, invalid (the errors in Validador()), or no schema in
    // the schema folder (Esquema() names the file looked for). Raises what the check
    // raised: a schema that cannot be used.
    TResultado Concluir();
    // The schema file looked for; empty before the root was seen.
    const QString &Esquema() const { return m_esquema; }
    const TKVXMLValid &Validador() const { return m_valid; }

    // The XSD file a filing text declares (the file name at the end of its schema
    // location) and, in ns, the namespace of its root; empty when it declares none.
    static QString SchemaDeclarado(const QString &conteudoXML, QString *ns = nullptr);

private:
    // Once the head shows the root: the schema found and the check started.
    void comecar();
    // The pieces waiting, to the check.
    void alimentar();

    QString m_xsdDoTipo;
    QString m_esquema;
    QByteArray m_cabeca;
    bool m_comecado = false;
    bool m_semEsquema = false;
    TKVXMLValid m_valid;
    std::unique_ptr<TKVXMLValid::TFluxo> m_fluxo;
    QList<QByteArray> m_esperando;
    qsizetype m_tamanhoEsperando = 0;
    std::exception_ptr m_falha;
};
