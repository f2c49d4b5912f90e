#pragma once
// Validation of an XML text or file against an XML schema, with the line and position
// of each error. Nothing outside the schema's own folder is ever read: no DTD is
// loaded, no entity is substituted, nothing is fetched from the network, and the
// schema must be a local file.
#include "framework/files/kv_patterns.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;
struct TKVXMLValidSessao;

class TKVXMLValid : public TSubject {
public:
    // The first one made readies libxml2 for checks on any thread: make it on the main one.
    TKVXMLValid();

    // Validates the text (its encoding declaration does not matter: it is already text).
    // ValidAll false: stops at the first error, well-formedness or schema. ValidAll
    // true: lists every error up to ErrosMax, an error repeating the reason of the one
    // before it once, and notifies the observers at each element (a cancel ends the
    // run). True exactly when no error was listed. A schema that cannot be used
    // (missing, a URL, not compilable, another namespace than URLSchemas when that is
    // given) raises EKVError "Erro ao tentar validar a estrutura do xml: " CR LF CR LF
    // and the cause; a finding never raises.
    bool ValidFromContentXML(const QString &ContentXML,
                             const QString &XSDFileName,
                             const QString &URLSchemas,
                             bool ValidAll);
    // The same for the file's bytes, read by their own declaration.
    bool
    ValidFromFileXML(const QString &XMLFileName, const QString &XSDFileName, const QString &URLSchemas, bool ValidAll);

    // The same for a document given in pieces as it is written, in the encoding it
    // declares (the bytes a file of it would hold): the schema is compiled when the
    // check is made (raising as above), each piece is checked as it comes, and Concluir
    // gives the answer. The check stops at its first finding unless ValidAll; the pieces
    // that follow cost nothing then.
    class TFluxo {
    public:
        TFluxo(TKVXMLValid &valid, const QString &XSDFileName, const QString &URLSchemas, bool ValidAll);
        ~TFluxo();
        TFluxo(const TFluxo &) = delete;
        TFluxo &operator=(const TFluxo &) = delete;
        void Acrescentar(QByteArrayView bytes);
        // True exactly when no error was listed; nothing can be added afterwards.
        bool Concluir();

    private:
        TKVXMLValid &m_valid;
        std::unique_ptr<TKVXMLValidSessao> m_sessao;
        int m_parsed = 0;
        bool m_concluido = false;
        bool m_resultado = false;
    };

    // Every error followed by CR LF: the reason, CR LF, "Linha:" n, CR LF, "Posição:" n.
    QString ObterErro() const;
    const QStringList &Erros() const { return FslErros; }

    // At most this many errors in the all-errors mode; 0 or less: no limit.
    int ErrosMax() const { return m_errosMax; }
    void SetErrosMax(int value) { m_errosMax = value; }
    // Errors listed by the last run.
    int ErrosCount() const { return m_errosCount; }
    // Kept for the callers that set it; nothing outside the document is ever resolved.
    bool ResolveExternals() const { return m_resolveExternals; }
    void SetResolveExternals(bool value) { m_resolveExternals = value; }

private:
    friend struct TKVXMLValidRun;
    friend struct TKVXMLValidSessao;
    // The start of a run: the list emptied, the schema's location checked.
    void comecar();
    // Reads the document from the device a piece at a time.
    bool validate(QIODevice &entrada, bool isText);
    // True while the run should go on.
    bool addError(const QString &reason, int line, int position);

    bool m_validAll = false;
    QString m_xsdFileName;
    QString m_urlSchemas;
    int m_errosMax = 0;
    int m_errosCount = 0;
    bool m_resolveExternals = true;
    QStringList FslErros;
    QString m_lastReason;
};
