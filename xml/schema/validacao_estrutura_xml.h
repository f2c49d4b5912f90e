#pragma once
// The schema check of a filing as the generate-and-send window makes it, fed with the
// filing's bytes as its writer writes them, so that the text is never joined or copied
// for it: the schema is the one the document's root declares (the kind's own when it
// declares none), looked for in the program's schema folder as soon as the pieces show
// the root. Feeding never raises; what the check met is told by Concluir.
//
// Once the schema is found the check runs on a thread of its own, which takes the pieces
// from a queue of bounded size: the writing goes on while the check reads what was
// written, and waits only when the check is that far behind. The check stops at its
// first finding (its errors are those of TKVXMLValid with ValidAll false, in the same
// order and at the same lines) and notifies no observer. The thread ends with Concluir
// or with the object, whichever comes first.
#include "xml/schema/kv_xml_valid.h"

#include <QByteArray>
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
    // The check's errors, to be read once Concluir has returned.
    const TKVXMLValid &Validador() const { return m_valid; }

    // The XSD file a filing text declares (the file name at the end of its schema
    // location) and, in ns, the namespace of its root; empty when it declares none.
    static QString SchemaDeclarado(const QString &conteudoXML, QString *ns = nullptr);

private:
    class TVerificacao;

    // Once the head shows the root: the schema found and the check started.
    void comecar();

    QString m_xsdDoTipo;
    QString m_esquema;
    QByteArray m_cabeca;
    bool m_comecado = false;
    bool m_semEsquema = false;
    std::exception_ptr m_falha;
    // Written by the check's thread only while it runs; read here after it has ended.
    TKVXMLValid m_valid;
    // Declared last: ended, and its thread joined, before anything above goes away.
    std::unique_ptr<TVerificacao> m_verificacao;
};
