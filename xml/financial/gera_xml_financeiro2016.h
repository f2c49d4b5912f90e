#pragma once
// The quarterly financial filing of the layouts from 2016: the root with its schema
// header, the identification, the "financeiro" element with the operator's type, and
// the blocks of the layout year that apply to the operator and the quarter, written by
// TDIOPSGerarXMLQuadro. The text is plain ASCII declared UTF-8.
#include "framework/data/kv_windows_alert_list.h"
#include "xml/financial/gera_xml_financeiro_intf.h"
#include "xml/financial/quadro_diops.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class TDIOPSGerarXMLQuadro;
class TKVQuery;
class TXMLGenerator;
class TXMLElement;
struct TLeituraQuadro;

class TGeraXMLFinanceiro2016 : public IGeraXmlFinanceiro {
public:
    // Competencia: the quarter YYYYQQ. The password is not used: this layout carries no
    // password digest. The operator is the application variable id_operadora.
    TGeraXMLFinanceiro2016(const QString &Competencia, const QString &SenhaANS, const QString &PastaOndeGerarArquivo);
    ~TGeraXMLFinanceiro2016() override;

    // False, with the reason in the alert list, when the regulator's host setting is not
    // set, the quarter has no operator row, an investment lacks a date, or a value holds
    // a character the filing cannot carry. An invalid number, a value longer than the
    // schema allows and a database error raise. A failed build leaves no document.
    bool GerarXML() override;
    QString ObterNomeArquivoGerado() const override { return m_arquivoXML; }
    const TKVAlertList &GetAlertList() const override { return m_alertList; }
    // The declaration, the schema header and the document after its own root start
    // tag, each line ended by CR LF; empty before a successful build.
    QString GetConteudoStr() const override;
    // The pieces of the last successful build (empty otherwise); the writer is left as
    // before a build.
    QList<QByteArray> TakeConteudo() override;
    void AoEscrever(std::function<void(const QByteArray &pedaco)> aoEscrever) override
    {
        m_aoEscrever = std::move(aoEscrever);
    }
    // Writes the document's bytes (the same text) to the file, as
    // TXMLGenerator::GravarArquivo does; raises before a successful build.
    void Gravar(const QString &arquivo) const;

    // The block of a layout routine: the section that decides applicability, and the
    // section its writer is called with (they differ only for the guarantee assets).
    struct TBloco {
        TQuadroDIOPS Aplicacao;
        TQuadroDIOPS Escrita;
    };
    // The layout routine of a year: 2016, 2017, 2018, 2019 (2019 to 2021), 2022 (later years).
    static int Leiaute(int ano);
    static QList<TBloco> Blocos(int leiaute);
    // The operator's applicability sets (the administrator's first).
    static bool Aplica(TQuadroDIOPS quadro, bool administradora, bool cooperativa);
    // The root start tag of the layout routine and quarter; host is the regulator's.
    static QString
    CabecalhoSchema(int leiaute, const QString &trimestre, const QString &namespaceFinanceiro, const QString &host);
    // The operator's kinds that decide the blocks, from its modality (none without a row),
    // as TOperadoraDAL tells them.
    struct TTipoOperadora {
        bool Administradora = false;
        bool Cooperativa = false;
        bool ExclusivamenteOdontologica = false;
        static TTipoOperadora DaModalidade(const std::optional<QString> &modalidade);
    };
    // The regulator's host from the installation's settings, trimmed, without trailing "/".
    static QString HostRegulador();
    // "X<operador>_FINANCEIRO_YYYY-MM-DD_HHMMSS.XML" in the folder.
    static QString NomeArquivo(const QString &pasta, const QString &operadora, const QDateTime &momento);

private:
    // The conditions of each block beyond the operator's set.
    bool condicao(TQuadroDIOPS quadro) const;
    // operadora: the operator's row of the quarter, open (at its end when there is none);
    // leitura: whose rows the blocks read.
    void gerarDocumento(int leiaute, const TKVQuery &operadora, const TLeituraQuadro &leitura);
    void gerarIdentificacao(const TKVQuery &operadora);
    void escreverBloco(const TBloco &bloco, TDIOPSGerarXMLQuadro &quadros);
    // The value made ASCII; the first value that cannot be is kept in m_recusa.
    QString ascii(const QString &elemento, const QString &valor);

    QString m_id_trimestre;
    QString m_id_Operadora;
    QString m_pastaXML;
    QString m_arquivoXML;
    bool m_eAdministradora = false;
    bool m_eCooperativa = false;
    bool m_eExclusivamenteOdontologica = false;
    QString m_schemas;
    std::unique_ptr<TXMLGenerator> m_xml;
    TKVAlertList m_alertList;
    std::unique_ptr<TKVAlert> m_recusa;
    // The document, in the pieces the writer produced.
    QList<QByteArray> m_conteudo;
    std::function<void(const QByteArray &)> m_aoEscrever;
    bool m_gerado = false;
};
