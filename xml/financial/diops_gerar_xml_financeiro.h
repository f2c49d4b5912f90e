#pragma once
// The quarterly financial filing of the layout used before 2016: identification,
// trial balance, bound assets, cash flow, ageing, profit and loss, solvency, the later
// sections that apply to the quarter, and the epilogue hash. The text is Windows-1252
// declared "ISO-8859-1", like the registration filing, under the same namespace setting.
#include "framework/data/kv_windows_alert_list.h"
#include "xml/financial/gera_xml_financeiro_intf.h"

#include <QString>
#include <functional>
#include <memory>

class TKVQuery;
class TXMLGenerator;

class TGeraXMLFinanceiro : public IGeraXmlFinanceiro {
public:
    // The operator and the quarter are the application variables id_operadora and
    // id_trimestre when GerarXML starts; Competencia is not read. Only the password's
    // digest is written.
    TGeraXMLFinanceiro(const QString &Competencia, const QString &SenhaANS, const QString &PastaOndeGerarArquivo);
    ~TGeraXMLFinanceiro() override;

    // Builds the document and writes its file. False, with the reason in the alert
    // list, when the namespace setting is not set, the quarter has no operator row, a
    // value holds a character the file cannot carry, or the file cannot be written. An
    // unreadable amount, a value longer than the schema allows and a database error raise.
    bool GerarXML() override;
    QString ObterNomeArquivoGerado() const override { return m_arquivoXML; }
    const TKVAlertList &GetAlertList() const override { return m_alertList; }
    // The declaration, the root start tag and the document after its own root start tag,
    // each line ended by CR LF; empty before a successful build.
    QString GetConteudoStr() const override;

    // The root start tag for the namespace.
    static QString TagRaiz(const QString &namespaceDIOPS);
    // "ans:dias" of an asset ageing row: 801 is 200, 802 is 300, 815 is 350, 830 is 400,
    // then 366 is "999", else the days zero-filled to two digits.
    static QString DiasAtivo(int dias);
    // Whether an asset ageing row of those days is left out in that quarter.
    static bool IgnorarIdadeAtivo(int dias, const QString &trimestre);
    // The trial-balance condition of the claim provision accounts of the quarter;
    // empty before 2011.
    static QString ContasProvisao(const QString &trimestre);

private:
    void gerarDocumento();
    void gerarIdentificacao(const TKVQuery &operadora);
    void gerarBalancete();
    void gerarAtivoVinculado(const TKVQuery &operadora);
    void gerarAtivosDoTipo(const QString &tipoAtivo, const QString &proprio);
    void gerarFluxoCaixa();
    void gerarIdadeSaldo();
    void gerarLucrosPrejuizos();
    void gerarSolvencia(const TKVQuery &operadora);
    // The two passes of the exchange and co-responsibility sections: by tipo, the group
    // element and its entries.
    struct TPassada {
        QString Tipo;
        QString Grupo;
        QString Lancamento;
    };
    void gerarPassadas(const QString &tabela,
                       const QString &secao,
                       const TPassada (&passadas)[2],
                       bool cnpjSemRegistro,
                       const QString &purpose);
    void gerarIntercambio();
    void gerarCorresponsabilidade();
    void gerarSegregacao();
    void gerarContratosEstipulados();
    void gerarCoberturaAssistencial();
    void gerarIntercambioEventual();
    void gerarTributos();

    // The rows of the statement on the operator and quarter, with the extra parameters, open.
    std::unique_ptr<TKVQuery>
    linhas(const QString &sql, const QString &purpose, const QList<QPair<QString, QVariant>> &outros = {}) const;
    bool temLinhas(const QString &tabela, const QString &purpose) const;
    bool opcao(const QString &coluna) const;
    // An entry element under `pai` for each row of q left, with the leaves folhas writes;
    // the rows pular accepts (headings, totals) are passed over.
    void lancamentos(TKVQuery &q,
                     const QString &pai,
                     const QString &lancamento,
                     const std::function<void(const TKVQuery &)> &folhas,
                     const std::function<bool(const TKVQuery &)> &pular = {});
    // The section under the root with its entries; no section when q has no row.
    void secaoDeLancamentos(TKVQuery &q,
                            const QString &secao,
                            const QString &lancamento,
                            const std::function<void(const TKVQuery &)> &folhas);
    // A text leaf: the value made declarable, then cut to the width.
    void texto(const QString &elemento, const QString &valor, int largura = -1);
    // A money leaf of the column.
    void valor(const QString &elemento, const TKVQuery &q, const QString &coluna);
    // A number leaf of the column's text with "," read as ".".
    void numero(const QString &elemento, const TKVQuery &q, const QString &coluna);

    QString m_pastaXML;
    QString m_senhaANS;
    QString m_arquivoXML;
    QString m_id_Operadora;
    QString m_id_Trimestre;
    QString m_namespace;
    QString m_schemas;
    std::unique_ptr<TXMLGenerator> m_xml;
    TKVAlertList m_alertList;
    bool m_gerado = false;
};
