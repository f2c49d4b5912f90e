/*
 * Builds the registration filing as XML from the rows the database holds for one operator and
 * quarter, both taken from the application variables. GerarXML checks the namespace, modality and
 * segmentation first, then gerarDocumento writes the sections one after another into the shared
 * generator m_xml, and GetConteudoStr turns the result into text. The section methods work at the
 * generator's current position: they add nodes below it, and LevelUpNode brings it back to a named
 * ancestor before the next sibling. The order of the calls is therefore the order of the elements
 * in the document, and the hash comes last.
 */
#include "xml/registration/diops_gerar_xml_cadastral.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_strings.h"
#include "xml/writer/foltra_xml_lib.h"

#include <QDateTime>
#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// These names are also compared with or climbed back to, so they are shared constants: a second
// spelling would make a comparison fail or send LevelUpNode to an element that is not open.
const QString kRaiz = u"ans:diopsCadastral"_s;
const QString kSeguradora = u"ans:seguradora"_s;
const QString kAutoGRH = u"ans:autoGRH"_s;

// A null column reads as the empty text (a null number is not "0").
QString text(const TKVQuery &q, const QString &column)
{
    const QVariant value = q.FieldByName(column);
    return value.isNull() ? QString() : value.toString();
}

// Coded columns hold a letter and a description, such as "N-Controlada", and the filing takes the
// letter alone, here "N". Empty text stays empty.
QString primeiro(const QString &value) { return value.left(1); }

// Returns the query still closed, so the caller can bind further parameters before opening it. The
// statement has to name both :pid_operadora and :pid_trimestre.
TKVQueryPtr operadoraQuery(const QString &sql, const QString &operadora, const QString &trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(u"pid_operadora"_s, operadora);
    q->SetParam(u"pid_trimestre"_s, trimestre);
    return q;
}

// Opens the query with the parameters bound at that moment, so one count statement can serve state
// after state. A result without rows counts as zero.
int contar(TKVQuery &q, const QString &purpose)
{
    q.Open(purpose);
    return q.Eof() ? 0 : q.FieldValue(0).toInt();
}

} // namespace

// Members are initialised in the order the class declares them: m_namespace, then m_schemas made
// from it, then m_xml made from m_schemas. Reordering the declarations would build one of them
// from a member not yet set. The namespace is read only here, so a setting changed later needs a
// new object.
TDIOPSGerarXMLCadastral::TDIOPSGerarXMLCadastral(const QString &PastaXML, const QString &SenhaANS)
    : m_pastaXML(PastaXML), m_senhaANS(SenhaANS), m_namespace(TFOLTRAXMLLib::NamespaceDIOPS()),
      m_schemas(TagRaiz(m_namespace)), m_xml(std::make_unique<TXMLGenerator>(kRaiz, QString(), m_schemas))
{
}

// The single arg call fills both %1 places. xsi:schemaLocation holds a pair, the namespace and the
// schema file, which is why a space stands between them. The namespace is escaped first, since a
// quote or an ampersand in it would break the tag.
QString TDIOPSGerarXMLCadastral::TagRaiz(const QString &namespaceDIOPS)
{
    const QString ns = TXMLEscape::Attribute(namespaceDIOPS);
    return u"<ans:diopsCadastral xmlns:ans=\"%1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           u"xsi:schemaLocation=\"%1/ diopsComplexTypes.xsd\">"_s.arg(ns);
}

// Most codes decide the element by the modality alone; only AUTOG needs the segmentation as well.
// So " megrp " with any segmentation gives ans:medicinaGrupo, while "AUTOG" with "AUTRH" gives
// ans:autoGRH and "AUTOG" with a blank segmentation gives the empty text, which GerarXML reports
// as an error.
QString TDIOPSGerarXMLCadastral::ElementoModalidade(const QString &modalidade, const QString &segmentacao)
{
    const QString m = KVString::Trim(modalidade).toUpper();
    const QString s = KVString::Trim(segmentacao).toUpper();
    static const QList<QPair<QString, QString>> porModalidade = {
        {u"ODGRP"_s, u"ans:odontologiaGrupo"_s},
        {u"MEGRP"_s, u"ans:medicinaGrupo"_s},
        {u"SEGUR"_s, kSeguradora},
        {u"SGSAU"_s, kSeguradora},
        {u"FILAN"_s, u"ans:filantropia"_s},
        {u"COOPM"_s, u"ans:coopMedica"_s},
        {u"COOPO"_s, u"ans:coopOdontologica"_s},
        {u"ADMIN"_s, u"ans:administradora"_s},
    };
    for (const auto &[codigo, elemento] : porModalidade)
        if (m == codigo)
            return elemento;
    if (m == u"AUTOG"_s) {
        if (s == u"AUTSM"_s)
            return u"ans:autoGSemMantenedor"_s;
        if (s == u"AUTMN"_s)
            return u"ans:autoGComMantenedor"_s;
        if (s == u"AUTRH"_s)
            return kAutoGRH;
    }
    return QString();
}

QString TDIOPSGerarXMLCadastral::Quantidade(const QVariant &valor)
{
    QString value = KVString::Trim(valor.toString());
    if (valor.isNull() || value.isEmpty())
        return QString();
    // "1500,5" becomes "1500.5" here and is then rounded to "1500".
    value.replace(u',', u'.');
    QString inteiro;
    // Exact on the decimal text, so 1500.5 goes to 1500 and 1501.5 to 1502.
    if (!KVData::RoundDecimalText(value, 0, inteiro))
        return value;
    return inteiro;
}

bool TDIOPSGerarXMLCadastral::GerarXML()
{
    // HasError looks only at the number of alerts, so those of an earlier run have to go before
    // this one starts.
    m_alertList.Clear();
    TKVApplication *app = TKVApplication::GetInstance();
    m_id_operadora = app->GetVar(KVAppVars::IdOperadora).toString();
    m_id_Trimestre = app->GetVar(KVAppVars::IdTrimestre).toString();
    // The name is settled before the checks below, so ObterNomeArquivoXML answers with this run's
    // name even when GerarXML returns false.
    m_arquivoXML = TFOLTRAXMLLib::NomeArquivoLivre([&](const QDateTime &momento) {
        return QDir(m_pastaXML)
            .filePath(u"X"_s + m_id_operadora + u"_CADASTRAL_"_s + momento.toString(u"yyyy-MM-dd_HHmmss"_s) +
                      u".XML"_s);
    });

    if (m_namespace.isEmpty()) {
        m_alertList.AddError(TFOLTRAXMLLib::NamespaceDIOPSAusente());
        return false;
    }

    // With no row for the operator and quarter both codes stay empty, no element matches, and the
    // run ends with the modality error below.
    TKVQueryPtr operadora = linhas(u"operadora"_s, u"ler a operadora do trimestre"_s);
    const QString idModalidade = operadora->Eof() ? QString() : text(*operadora, u"id_modalidade"_s);
    const QString idSegmentacao = operadora->Eof() ? QString() : text(*operadora, u"id_segmentacao"_s);
    const QString modalidade = ElementoModalidade(idModalidade, idSegmentacao);
    if (modalidade.isEmpty()) {
        m_alertList.AddError(u"Não foi informada a Modalidade. Ou a Modalidade \"%1\" e a Segmentação \"%2\"  não são "
                             u"Compatíveis."_s.arg(idModalidade, idSegmentacao));
        return false;
    }
    // Reached only by modalities that map without a segmentation: "MEGRP" with a blank one passes
    // the check above and stops here, while "AUTOG" with a blank one has already stopped there.
    if (KVString::Trim(idSegmentacao).isEmpty()) {
        m_alertList.AddError(u"Não foi informada a Segmentação"_s);
        return false;
    }

    // A new document each time: a second run never appends to the first.
    m_xml = std::make_unique<TXMLGenerator>(kRaiz, QString(), m_schemas);
    try {
        gerarDocumento(*operadora, modalidade);
    } catch (const ECaractereNaoPermitido &e) {
        auto alert = std::make_unique<TKVAlert>(TAlertType::atError, e.message());
        alert->Field = e.Elemento;
        m_alertList.AddAlert(std::move(alert));
        m_xml = std::make_unique<TXMLGenerator>(kRaiz, QString(), m_schemas);
        return false;
    } catch (...) {
        // Nothing of a build that failed is ever read back.
        m_xml = std::make_unique<TXMLGenerator>(kRaiz, QString(), m_schemas);
        throw;
    }
    return true;
}

// Writes the sections in document order and notifies the observers after each one. The modality
// decides which sections appear; each section starts only after the generator is back at the
// parent it belongs to.
void TDIOPSGerarXMLCadastral::gerarDocumento(const TKVQuery &operadora, const QString &modalidade)
{
    TXMLGenerator &xml = *m_xml;
    gerarIdentificacao(operadora);
    NotifyObservers();

    const QString segmentacao = text(operadora, u"id_segmentacao"_s);
    xml.LevelUpNode(kRaiz);
    xml.AddNode(modalidade);
    xml.AddNode(u"ans:enquadramento"_s);
    // An insurer's framing carries no segmentation, and neither does one whose segmentation is
    // ADMBF.
    if (modalidade != kSeguradora && KVString::Trim(segmentacao).toUpper() != u"ADMBF"_s)
        texto(u"ans:segmentacao"_s, segmentacao);
    if (modalidade != kAutoGRH)
        gerarRegiaoAtuacao();
    xml.LevelUpNode(modalidade);
    NotifyObservers();

    // These four modalities have no shareholder section. ans:autoGRH is not among them, so it
    // skips the region above but still declares shareholders.
    static const QStringList semAcionistas = {
        u"ans:coopMedica"_s, u"ans:coopOdontologica"_s, u"ans:autoGSemMantenedor"_s, u"ans:autoGComMantenedor"_s};
    if (!semAcionistas.contains(modalidade)) {
        gerarAcionistas();
        xml.LevelUpNode(modalidade);
        NotifyObservers();
    }
    gerarControladas();
    xml.LevelUpNode(modalidade);
    NotifyObservers();
    gerarDependencias();
    NotifyObservers();

    xml.LevelUpNode(kRaiz);
    xml.AddNode(u"ans:epilogo"_s);
    // The argument is evaluated before AddText runs, so the digest is taken over the document as
    // it stands without its own ans:hash element. Anything added after this line would not be
    // covered by it.
    xml.AddText(u"ans:hash"_s, xml.CriaHashXML());
}

// The extra text is appended as it stands, so it has to begin with a space, as in " order by
// nome". Without it the rows come in no guaranteed order.
TKVQueryPtr TDIOPSGerarXMLCadastral::linhas(const QString &tabela, const QString &purpose, const QString &ordem) const
{
    TKVQueryPtr q = operadoraQuery(u"select * from "_s + tabela +
                                       u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s +
                                       ordem,
                                   m_id_operadora,
                                   m_id_Trimestre);
    q->Open(purpose);
    return q;
}

// The width is applied last, so it counts the characters that are really written. A negative
// width, the default, leaves the length alone.
void TDIOPSGerarXMLCadastral::texto(const QString &elemento, const QString &valor, int largura)
{
    QString value = TXMLGenerator::TextoDeclaravel(elemento, KVString::Trim(valor));
    if (largura >= 0)
        value = TFOLTRAXMLLib::FixLength(value, largura);
    m_xml->AddText(elemento, value);
}

void TDIOPSGerarXMLCadastral::gerarIdentificacao(const TKVQuery &operadora)
{
    TXMLGenerator &xml = *m_xml;
    xml.AddNode(u"ans:identificador"_s);
    texto(u"ans:registroANS"_s, text(operadora, u"id_operadora"_s), 6);
    texto(u"ans:razaoSocial"_s, text(operadora, u"nome"_s), 60);
    texto(u"ans:CNPJ"_s, text(operadora, u"cpf_cnpj"_s), 14);
    // The period is the change date given through SetDataAlteracao, not the quarter, so it has to
    // be set before GerarXML.
    xml.AddText(u"ans:periodo"_s, TFOLTRAXMLLib::RetornaData(m_dataAlteracao));
    xml.AddText(u"ans:transacao"_s, u"ENVIO_DIOPS_CADASTRAL"_s);
    xml.AddText(u"ans:hashPwd"_s, TXMLGenerator::CriaHashXML(m_senhaANS));
    xml.AddText(u"ans:apTrans"_s, TFOLTRAXMLLib::GetVersaoAplicativo());
}

// Writes one ans:UF per state, either marked as complete or with its list of municipalities. The
// rows must come sorted by state, because a new ans:UF starts whenever the state differs from the
// one before.
void TDIOPSGerarXMLCadastral::gerarRegiaoAtuacao()
{
    TXMLGenerator &xml = *m_xml;
    TKVQueryPtr rows = operadoraQuery(u"select * from Operadora_Municipio where id_operadora = :pid_operadora"
                                      u" and id_trimestre = :pid_trimestre order by id_uf, id_municipio"_s,
                                      m_id_operadora,
                                      m_id_Trimestre);
    rows->Open(u"ler os municípios de atuação da operadora"_s);
    TKVQueryPtr doEstado = KVData::CreateQuery(
        u"select count(id_municipio) as TotalMunicipios from tb_municipio where id_uf = :pid_uf"_s);
    // Only municipalities of the state count: a row the state does not have never
    // stands in for one it has.
    TKVQueryPtr daOperadora = operadoraQuery(
        u"select count(distinct om.id_municipio) as TotalMunicipios from Operadora_municipio om"
        u" join tb_municipio m on m.id_municipio = om.id_municipio and m.id_uf = om.id_uf"
        u" where om.id_operadora = :pid_operadora and om.id_trimestre = :pid_trimestre and om.id_uf = :pid_uf"_s,
        m_id_operadora,
        m_id_Trimestre);

    QString ufLista;
    QString ufCompleta;
    for (; !rows->Eof(); rows->Next()) {
        const QString uf = text(*rows, u"id_uf"_s);
        const QString municipio = text(*rows, u"id_municipio"_s);
        if (uf == ufCompleta)
            continue;
        if (uf != ufLista) {
            doEstado->SetParam(u"pid_uf"_s, uf);
            daOperadora->SetParam(u"pid_uf"_s, uf);
            const int total = contar(*doEstado, u"contar os municípios do estado"_s);
            const int atuacao = contar(*daOperadora, u"contar os municípios de atuação no estado"_s);
            xml.LevelUpNode(u"ans:enquadramento"_s);
            xml.AddNode(u"ans:UF"_s);
            texto(u"ans:siglaUF"_s, uf.toUpper());
            if (total == atuacao) {
                xml.AddText(u"ans:todosMunicipios"_s, u"S"_s);
                ufCompleta = uf;
                continue;
            }
            xml.AddNode(u"ans:listaMunicipios"_s);
            ufLista = uf;
        }
        xml.AddText(u"ans:municipioIBGE"_s, municipio);
    }
    xml.LevelUpNode(u"ans:enquadramento"_s);
}

void TDIOPSGerarXMLCadastral::gerarAcionistas()
{
    TXMLGenerator &xml = *m_xml;
    TKVQueryPtr total = linhas(u"acionista_total"_s, u"ler o total de ações ou quotas"_s);
    const QString pulverizado = total->Eof() ? QString() : primeiro(KVString::Trim(text(*total, u"pulverizado"_s)));
    const QVariant quotas = total->Eof() ? QVariant() : total->FieldByName(u"quotas_total"_s);

    xml.AddNode(u"ans:acionQuotistas"_s);
    xml.AddText(u"ans:totalmentePulverizado"_s, pulverizado);
    xml.AddNumber(u"ans:totalAcoesQuotas"_s, Quantidade(quotas));
    // Only "N" goes on to the individual holders. "S", or an empty text because there is no total
    // row, ends the section after the two totals.
    if (pulverizado != u"N"_s)
        return;
    TKVQueryPtr acionistas = linhas(u"acionista"_s, u"ler os acionistas ou quotistas"_s);
    for (; !acionistas->Eof(); acionistas->Next()) {
        const QString tipo = text(*acionistas, u"tipo_pessoa"_s);
        xml.AddNode(u"ans:acionistaQuotista"_s);
        if (tipo.startsWith(u'J') || tipo.startsWith(u'F')) {
            const bool juridica = tipo.startsWith(u'J');
            xml.AddNode(juridica ? u"ans:acionistaPJ"_s : u"ans:acionistaPF"_s);
            texto(juridica ? u"ans:razaoSocial"_s : u"ans:nome"_s, text(*acionistas, u"nome"_s), 60);
            texto(juridica ? u"ans:CNPJ"_s : u"ans:CPF"_s, text(*acionistas, u"cpf_cnpj"_s), 14);
            xml.AddNumber(u"ans:qtdAcoesQuotas"_s, Quantidade(acionistas->FieldByName(u"quantidade"_s)));
        }
        // Climbs out of both the person element and ans:acionistaQuotista, so the next holder
        // becomes a sibling.
        xml.LevelUpNode(u"ans:acionQuotistas"_s);
    }
}

void TDIOPSGerarXMLCadastral::gerarControladas()
{
    TXMLGenerator &xml = *m_xml;
    TKVQueryPtr controladas = linhas(u"controlada"_s, u"ler as empresas controladas e coligadas"_s);
    xml.AddNode(u"ans:controlColigadas"_s);
    for (; !controladas->Eof(); controladas->Next()) {
        xml.AddNode(u"ans:empresa"_s);
        texto(u"ans:CNPJ"_s, text(*controladas, u"cpf_cnpj"_s), 14);
        texto(u"ans:razaoSocial"_s, text(*controladas, u"nome"_s), 60);
        texto(u"ans:tipoVinculo"_s, primeiro(KVString::Trim(text(*controladas, u"tipo_vinculo"_s))));
        texto(u"ans:classificacaoEmpresa"_s, primeiro(KVString::Trim(text(*controladas, u"classificacao"_s))));
        xml.AddText(u"ans:qtdeAcoesQuotas"_s, Quantidade(controladas->FieldByName(u"quantidade_acoes"_s)));
        xml.AddText(u"ans:totalAcoesQuotas"_s, Quantidade(controladas->FieldByName(u"total_acoes"_s)));
        xml.LevelUpNode(u"ans:controlColigadas"_s);
    }
}

void TDIOPSGerarXMLCadastral::gerarDependencias()
{
    TXMLGenerator &xml = *m_xml;
    TKVQueryPtr dependencias = linhas(u"dependencia"_s, u"ler as dependências"_s, u" order by nome"_s);
    xml.AddNode(u"ans:dependencias"_s);
    for (; !dependencias->Eof(); dependencias->Next()) {
        // Kept exactly as stored, because gerarTelefones looks the phones up by it; the trimmed
        // and cut form is only for the element.
        const QString cpfCnpj = text(*dependencias, u"cpf_cnpj"_s);
        xml.AddNode(u"ans:empresaDependente"_s);
        texto(u"ans:tipo"_s, text(*dependencias, u"tipo"_s));
        texto(u"ans:razaoSocial"_s, KVString::RemoveAccents(text(*dependencias, u"nome"_s)), 60);
        texto(u"ans:CNPJ"_s, cpfCnpj, 14);
        xml.AddNode(u"ans:enderecoDependente"_s);
        texto(u"ans:logradouro"_s, text(*dependencias, u"endereco"_s));
        texto(u"ans:numLogradouro"_s, text(*dependencias, u"numero"_s));
        texto(u"ans:complemento"_s, text(*dependencias, u"complemento_endereco"_s));
        texto(u"ans:bairro"_s, text(*dependencias, u"bairro"_s));
        const QString municipio = text(*dependencias, u"id_municipio"_s);
        texto(u"ans:municipioIBGE"_s, municipio);
        // The state comes from the municipality code, not from a column of its own, so the two
        // cannot disagree in the filing.
        texto(u"ans:siglaUF"_s, TFOLTRAXMLLib::RetornaUF(municipio));
        texto(u"ans:cep"_s, text(*dependencias, u"cep"_s), 8);
        // Leaves the address, so that the phones and the e-mail become children of the branch and
        // not of ans:enderecoDependente.
        xml.LevelUpNode(u"ans:empresaDependente"_s);
        gerarTelefones(cpfCnpj);
        const QString email = KVString::Trim(text(*dependencias, u"email"_s));
        // The e-mail element is left out when blank, unlike the address fields, which are written
        // even when empty.
        if (!email.isEmpty())
            texto(u"ans:eMail"_s, email);
        xml.LevelUpNode(u"ans:dependencias"_s);
    }
}

// Expects the generator at ans:empresaDependente and returns it there after each phone. The
// descending order by type puts types starting with T before those starting with F, so
// ans:telefone elements precede ans:fax; within a type the key keeps the order of entry in the
// table.
void TDIOPSGerarXMLCadastral::gerarTelefones(const QString &cpfCnpj)
{
    TXMLGenerator &xml = *m_xml;
    TKVQueryPtr telefones = operadoraQuery(
        u"select * from dependencia_telefone where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"
        u" and cpf_cnpj = :pcpf_cnpj order by tipo desc, dependencia_telefoneid"_s,
        m_id_operadora,
        m_id_Trimestre);
    telefones->SetParam(u"pcpf_cnpj"_s, cpfCnpj);
    telefones->Open(u"ler os telefones da dependência"_s);
    for (; !telefones->Eof(); telefones->Next()) {
        xml.AddNode(text(*telefones, u"tipo"_s).startsWith(u'T') ? u"ans:telefone"_s : u"ans:fax"_s);
        texto(u"ans:codigoDDI"_s, text(*telefones, u"ddi"_s));
        texto(u"ans:codigoDDD"_s, text(*telefones, u"ddd"_s));
        texto(u"ans:numeroTel"_s, text(*telefones, u"numero"_s), 8);
        texto(u"ans:ramal"_s, text(*telefones, u"ramal"_s));
        xml.LevelUpNode(u"ans:empresaDependente"_s);
    }
}

// The root start tag comes from m_schemas, so the generator is asked for its text without that
// tag; otherwise it would appear twice.
QString TDIOPSGerarXMLCadastral::GetConteudoStr() const
{
    const QString crlf = u"\r\n"_s;
    return TXMLGenerator::Declaracao() + crlf + m_schemas + crlf + m_xml->XMLSemTagRaiz() + crlf;
}
