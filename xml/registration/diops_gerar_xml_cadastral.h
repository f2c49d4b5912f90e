#pragma once
// The registration filing of the current operator and quarter: identification,
// modality with its framing (segmentation, states and municipalities), shareholders,
// controlled and affiliated companies, branches with their addresses and phones, and
// the epilogue hash.
#include "framework/data/kv_windows_alert_list.h"
#include "framework/files/kv_patterns.h"
#include "framework/system/kv_system_date.h"
#include "xml/writer/u_util_xml.h"

#include <QString>
#include <QVariant>
#include <memory>

class TKVQuery;

class TDIOPSGerarXMLCadastral : public TSubject {
public:
    // PastaXML: folder of the file name; SenhaANS: the operator's password at the
    // regulator, of which only the digest is written.
    TDIOPSGerarXMLCadastral(const QString &PastaXML, const QString &SenhaANS);

    // The date of change, written as the period.
    TDateTime DataAlteracao() const { return m_dataAlteracao; }
    void SetDataAlteracao(TDateTime value) { m_dataAlteracao = value; }

    // Builds a new document of the current operator and quarter (application variables
    // id_operadora and id_trimestre). False, with the reasons in the alert list, when
    // the namespace setting is missing, the modality and segmentation do not map to an
    // element, the segmentation is missing, or a value holds a character the file
    // cannot carry. A value too long for the schema, an invalid number or a database
    // error raises.
    bool GerarXML();
    // "X" + operator + "_CADASTRAL_" + yyyy-MM-dd + "_" + HHmmss + ".XML" in the
    // folder, as built by the last GerarXML.
    QString ObterNomeArquivoXML() const { return m_arquivoXML; }
    const TKVAlertList &GetAlertList() const { return m_alertList; }
    bool HasError() const { return m_alertList.Count() > 0; }
    // The text to save or send: the declaration ("ISO-8859-1"), the root start tag
    // and the document after its own root start tag, each line ended by CR LF. Its
    // characters are all Windows-1252 (TXMLGenerator::GravarArquivo writes it).
    QString GetConteudoStr() const;

    // The modality element for the modality and segmentation (trimmed, case ignored);
    // empty when the pair has none.
    static QString ElementoModalidade(const QString &modalidade, const QString &segmentacao);
    // The whole number nearest to the value, a half going to the even neighbour,
    // without decimal separator (a decimal comma is read as a point); empty for a
    // null or blank value.
    static QString Quantidade(const QVariant &valor);
    // The root start tag for the namespace.
    static QString TagRaiz(const QString &namespaceDIOPS);

private:
    void gerarDocumento(const TKVQuery &operadora, const QString &modalidade);
    void gerarIdentificacao(const TKVQuery &operadora);
    void gerarRegiaoAtuacao();
    void gerarAcionistas();
    void gerarControladas();
    void gerarDependencias();
    void gerarTelefones(const QString &cpfCnpj);
    // The rows of the table (a name of this class, never input) for the operator and
    // quarter, open.
    std::unique_ptr<TKVQuery>
    linhas(const QString &tabela, const QString &purpose, const QString &ordem = QString()) const;
    // The trimmed value made declarable, then cut to the width.
    void texto(const QString &elemento, const QString &valor, int largura = -1);

    QString m_pastaXML;
    QString m_senhaANS;
    TDateTime m_dataAlteracao = 0;
    QString m_arquivoXML;
    QString m_id_operadora;
    QString m_id_Trimestre;
    QString m_namespace;
    QString m_schemas;
    std::unique_ptr<TXMLGenerator> m_xml;
    TKVAlertList m_alertList;
};
