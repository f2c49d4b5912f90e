#pragma once
// The monthly filing of one period: identification, the operator's type, the trial
// balance of groups 1 to 4 (read in one ordered reading) and the cash-flow entries,
// built in memory as the file's bytes by the filing writer as it writes them, then
// given out as a file (Windows-1252 bytes declared ISO-8859-1) and as the ASCII text
// the direct route sends.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TXMLGenerator;

class TXmlMensalGeraService {
public:
    // The clock gives the moment the file name is built from (the current time unless a
    // test sets one). An empty folder is the user's data folder.
    TXmlMensalGeraService(const QString &CompetenciaMensalID,
                          const QString &PastaSalvar,
                          std::function<QDateTime()> relogio = {});
    ~TXmlMensalGeraService();
    TXmlMensalGeraService(const TXmlMensalGeraService &) = delete;
    TXmlMensalGeraService &operator=(const TXmlMensalGeraService &) = delete;

    // Builds the whole document. Raises EKVError "A Competência solicitada, não existe: <id>"
    // for a missing period, when the regulator's site is not configured, for a value that
    // is not a number or does not fit its element, and for database errors; a failed
    // build leaves no document.
    void GerarXml();
    // Writes the built document under GetNomeArquivoXml() and fixes that name. Raises
    // EKVError before a build, or when the file cannot be written (no file is left then).
    bool SalvarArquivo();
    // The full path of the file: the one written once SalvarArquivo ran, else built from
    // the clock's current moment.
    QString GetNomeArquivoXml() const;
    // Declaration, root start tag and the document after it, each ended by CR LF, with
    // accents replaced by plain letters. Raises ECaractereNaoPermitido naming the element
    // of a character that stays outside ASCII, and EKVError before a build.
    QString GetConteudoStr() const;

    const QString &PastaSalvar() const { return m_pastaSalvar; }

    // The root start tag of the filing for the regulator's site host.
    static QString CabecalhoSchema(const QString &namespaceFinanceiro, const QString &host);
    // "XM<registro>_<yyyymm>_<yyyymmdd>_<hhmmss>.XML" in the folder.
    static QString
    NomeArquivo(const QString &pasta, const QString &registro, const QString &competencia, const QDateTime &momento);
    // The folder used when none is given.
    static QString PastaPadrao();

private:
    void gerarIdentificacao();
    void gerarFinanceiro();
    void gerarBalancete();
    void gerarFluxoCaixa();
    void numero(const QString &elemento, const QString &valor);
    // The built document; raises before a build.
    const QList<QByteArray> &documento() const;

    QString m_competenciaMensalID;
    QString m_registroANS;
    QString m_competencia;
    QString m_pastaSalvar;
    QString m_schemas;
    QString m_nomeArquivoXml;
    std::function<QDateTime()> FRelogio;
    // The writer while a build runs.
    std::unique_ptr<TXMLGenerator> m_xml;
    // The built document after the root's start tag, in the file's bytes (which the
    // text's characters are too, before its accents are made plain).
    std::optional<QList<QByteArray>> m_conteudo;
    // The first value that stays outside ASCII once its accents are made plain: the text
    // cannot be given, though the file can.
    struct TRecusaTexto {
        QString Elemento;
        QString Mensagem;
    };
    std::optional<TRecusaTexto> m_recusaTexto;
};
