/*
 * Stores a registration filing that has already been read into objects in the tables of one
 * operator and quarter. The saving methods each take one section and work alike: open a
 * transaction, remove the quarter's old rows, insert those of the filing, and commit at the end,
 * so importing again replaces rather than adds. The operator's own row is the exception, since it
 * is updated when it exists. The methods share the operator, quarter, document and modality held
 * by the object, which must be set before any of them runs. Statements are prepared once and
 * executed again with new parameters for each item.
 */
#include "xml/saving/xml_cadastral_salvar.h"

#include "entities/model/entity_amount.h"
#include "entities/model/foltra_lib.h"
#include "entities/model/zq_lib.h"
#include "entities/registration/participacao.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_strings.h"

#include <vector>

using namespace Qt::StringLiterals;
namespace ZCad = ZQLeDIOPSCadastral;

namespace {

// An empty date becomes a null typed as a date, so the column holds no date instead of the zero
// value converted to some day.
QVariant cadastralData(TDateTime data)
{
    if (KVDate::Empty(data))
        return QVariant(QMetaType(QMetaType::QDate));
    return KVDate::ToQDate(data);
}

// States are kept as the tables hold them, in capitals, whatever case the file used.
QString cadastralUF(const QString &uf) { return uf.trimmed().toUpper(); }

// Blank or non-numeric text gives 0, so the column it feeds always receives a number: " 12 " gives
// 12, "12A" gives 0. Use cadastralInteiroOuNulo where blank has to stay distinguishable from zero.
int cadastralInteiro(const QString &texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

// A number column that may be null: the writer gives a null one an empty element.
QVariant cadastralInteiroOuNulo(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::Int));
    // Bound as trimmed text: a value that is not a number is not turned into 0 here, unlike in
    // cadastralInteiro.
    return texto.trimmed();
}

} // namespace

// A total of zero or less would leave nothing to divide by, so the share is then 100. For example,
// 25 of 0 gives 100. Callers rely on this and do not check the total themselves.
TKVCurrency TXMLCadastralSalvar::Percentual(qint64 parte, qint64 total)
{
    return total > 0 ? Participacao::Percentual(parte, total) : TKVCurrency::FromInteger(100);
}

// Prepares a statement already bound to the operator and quarter, which it must name :o and :t.
// The remaining parameters are left to the caller, and the two bound here stay in place while the
// statement is executed repeatedly.
TKVQueryPtr TXMLCadastralSalvar::doTrimestre(const QString &sql) const
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(u"o"_s, id_operadora);
    q->SetParam(u"t"_s, Trimeste);
    return q;
}

// Removes all rows of the table for the operator and quarter. It opens no transaction, so it
// belongs inside the caller's: the old rows then go together with the insertion of the new ones.
void TXMLCadastralSalvar::Excluir(const QString &tabela) const
{
    // The name goes into the statement text, so only a name of the fixed list is accepted.
    static const QStringList tabelas{u"Operadora_Municipio"_s,
                                     u"administrador"_s,
                                     u"responsavel"_s,
                                     u"Representante_Telefone"_s,
                                     u"Representante"_s,
                                     u"Acionista"_s,
                                     u"Acionista_total"_s,
                                     u"Controlada"_s,
                                     u"Dependencia"_s,
                                     u"Dependencia_telefone"_s};
    // The comparison ignores case because callers and list spell names differently, such as
    // "responsavel" and "Responsavel". A new section needs its table added to the list, or its
    // import stops with this error.
    if (!tabelas.contains(tabela, Qt::CaseInsensitive))
        throw EKVError(u"A tabela %1 não pode ser excluída pela importação do XML."_s.arg(tabela));
    auto q = doTrimestre(u"delete from "_s + tabela + u" where id_operadora = :o and id_trimestre = :t"_s);
    q->ExecSQL(u"excluir os dados da tabela "_s + tabela);
}

// Collects, for each state in the filing, how many municipalities it lists and how many
// tb_municipio has, plus one flat list of all the listed codes, and leaves the choice of region to
// TFOLTRALib. A state that lists 2 of the 5 in the table goes in as its code, 2 and 5.
int TXMLCadastralSalvar::CalcularRegiao(const ZCad::TEnquadramento &enquadramento)
{
    std::vector<TUFRegiao> estados;
    std::vector<TMunicipioRegiao> municipios;
    auto contar = KVData::CreateQuery(
        u"select count(id_municipio) as qtdMunicipio from tb_municipio where id_uf = :pID_UF"_s);
    for (const auto &uf : enquadramento.ListMunicipios) {
        contar->SetParam(u"pID_UF"_s, cadastralUF(uf->SiglaUF));
        contar->Open(u"contar os municípios do estado"_s);
        const int total = contar->Eof() ? 0 : contar->FieldValue(0).toInt();
        // The same query is opened again for the next state, so it is closed once its count has
        // been read.
        contar->Close();
        estados.emplace_back(cadastralUF(uf->SiglaUF), static_cast<int>(uf->ListMunicipio.size()), total);
        for (const QString &m : uf->ListMunicipio)
            municipios.emplace_back(m);
    }
    return TFOLTRALib::CalcularRegiao(estados, municipios);
}

namespace {

// Inserts the phones of one document into any of the phone tables, which share their columns
// except for the key, named by chave. Table and key names become part of the statement text, so
// they must be fixed names from the code. The old phones have to be deleted by the caller, within
// the same transaction.
void cadastralTelefones(const QString &tabela,
                        const QString &chave,
                        const QString &operadora,
                        const QString &trimestre,
                        const QString &documento,
                        const ZCad::TLista<ZCad::TTelefone> &telefones,
                        bool cortar)
{
    auto ins = KVData::CreateQuery(u"insert into "_s + tabela + u" ("_s + chave +
                                   u", id_operadora, id_trimestre, cpf_cnpj, tipo, ddi, ddd, numero, ramal) values "
                                   "(:id, :o, :t, :doc, :tipo, :ddi, :ddd, :numero, :ramal)"_s);
    ins->SetParam(u"o"_s, operadora);
    ins->SetParam(u"t"_s, trimestre);
    ins->SetParam(u"doc"_s, documento);
    for (const auto &f : telefones) {
        // Each phone draws its own key from the sequence named after the table.
        ins->SetParam(u"id"_s, TZQLib::GetSYSSequence(tabela));
        // With cortar the values are shortened to fixed widths before binding, so an extension
        // "12345" is stored as "1234". Without it they are bound whole.
        ins->SetParam(u"tipo"_s, cortar ? f->Tipo.left(10) : f->Tipo);
        ins->SetParam(u"ddi"_s, cortar ? f->CodigoDDI.left(2) : f->CodigoDDI);
        ins->SetParam(u"ddd"_s, cortar ? f->CodigoDDD.left(2) : f->CodigoDDD);
        ins->SetParam(u"numero"_s, cortar ? f->NumeroTel.left(8) : f->NumeroTel);
        ins->SetParam(u"ramal"_s, cortar ? f->Ramal.left(4) : f->Ramal);
        ins->ExecSQL(u"gravar o telefone"_s);
    }
}

} // namespace

// Updates the quarter's operator row or inserts it, then replaces its phones and its
// municipalities. All of it shares one transaction: when a statement raises, Commit is not
// reached.
void TXMLCadastralSalvar::salvarOperadora(const ZCad::TOperadora &o)
{
    TKVTransaction transacao;
    auto existe = KVData::CreateQuery(u"select id_operadora from Operadora where id_operadora = :pID_Operadora and "
                                      "id_trimestre = :pTrimestre"_s);
    existe->SetParam(u"pID_Operadora"_s, id_operadora);
    existe->SetParam(u"pTrimestre"_s, Trimeste);
    existe->Open(u"procurar a operadora do trimestre"_s);
    // Decides between update and insert. An update leaves the columns that are not listed below as
    // they are, which deleting and inserting the row again would not.
    const bool atualizar = !existe->Eof();
    existe->Close();
    // One list feeds both statements: the first part of each pair is the column name and also,
    // after "p_", the parameter name. The last four entries are fixed values, so they are set
    // again on each import over an existing quarter.
    const QList<std::pair<QString, QVariant>> valores{
        {u"nome"_s, o.RazaoSocial.left(60)},
        {u"cpf_cnpj"_s, cpf_cnpj.left(14)},
        {u"nome_fantasia"_s, o.NomeFantasia.left(60)},
        {u"email"_s, o.EMail.left(100)},
        {u"endereco"_s, o.Endereco->Logradouro.left(80)},
        {u"bairro"_s, o.Endereco->Bairro.left(20)},
        {u"numero"_s, o.Endereco->NumLogradouro},
        {u"complemento"_s, o.Endereco->Complemento.left(15)},
        {u"id_municipio"_s, cadastralInteiro(o.Endereco->MunicipioIBGE)},
        {u"CEP"_s, o.Endereco->CEP.left(8)},
        {u"id_uf"_s, cadastralUF(o.Endereco->SiglaUF).left(2)},
        {u"Endereco_correspondencia"_s, o.EnderecoCorresp->Logradouro.left(80)},
        {u"bairro_correspondencia"_s, o.EnderecoCorresp->Bairro.left(20)},
        {u"numero_correspondencia"_s, o.EnderecoCorresp->NumLogradouro},
        {u"complemento_correspondencia"_s, o.EnderecoCorresp->Complemento.left(15)},
        {u"id_municipio_correspondencia"_s, cadastralInteiro(o.EnderecoCorresp->MunicipioIBGE)},
        {u"cep_correspondencia"_s, o.EnderecoCorresp->CEP},
        {u"id_uf_correspondencia"_s, cadastralUF(o.EnderecoCorresp->SiglaUF)},
        {u"id_regiao"_s, CalcularRegiao(*o.Enquadramento)},
        {u"id_modalidade"_s, ModalidadeOperadora},
        {u"id_segmentacao"_s, o.Enquadramento->Segmentacao},
        {u"usar_de_para"_s, u"Não"_s},
        {u"origem_balancete"_s, u"Importado"_s},
        {u"qtd_beneficiario"_s, 0},
        {u"digito_balancete"_s, u"9"_s}};
    QStringList colunas, parametros, sets;
    for (const auto &[coluna, valor] : valores) {
        // A file that names no modality or segmentation (an insurer's carries none) keeps
        // the one the quarter holds.
        if (atualizar && valor.toString().isEmpty() && (coluna == u"id_modalidade"_s || coluna == u"id_segmentacao"_s))
            continue;
        // The three lists grow together, so columns and placeholders stay in step. The entry
        // "nome" gives "nome" and ":p_nome" for the insert and "nome = :p_nome" for the update;
        // the prefix keeps these names apart from :o and :t.
        colunas << coluna;
        parametros << u":p_"_s + coluna;
        sets << coluna + u" = :p_"_s + coluna;
    }
    auto grava = KVData::CreateQuery(atualizar ? QString(u"update Operadora set "_s + sets.join(u", "_s) +
                                                         u" where id_operadora = :o and id_trimestre = :t"_s)
                                               : QString(u"insert into Operadora (id_operadora, id_trimestre, "_s +
                                                         colunas.join(u", "_s) + u") values (:o, :t, "_s +
                                                         parametros.join(u", "_s) + u")"_s));
    grava->SetParam(u"o"_s, id_operadora.left(6));
    grava->SetParam(u"t"_s, Trimeste.left(6));
    // Goes through the same pairs again, but a column skipped above has no placeholder in the
    // statement, so its value must not be bound.
    for (const auto &[coluna, valor] : valores)
        if (colunas.contains(coluna))
            grava->SetParam(u"p_"_s + coluna, valor);
    grava->ExecSQL(u"gravar a operadora do trimestre"_s);

    // This table is not in the list of Excluir. Its delete is narrowed further, to the phones of
    // the operator's own document.
    auto telefones = doTrimestre(u"delete from operadora_telefone where id_operadora = :o and id_trimestre = :t "
                                 "and cpf_cnpj = :c"_s);
    telefones->SetParam(u"c"_s, cpf_cnpj);
    telefones->ExecSQL(u"excluir os telefones da operadora"_s);
    cadastralTelefones(u"Operadora_telefone"_s,
                       u"operadora_TelefoneID"_s,
                       id_operadora,
                       Trimeste,
                       cpf_cnpj.left(14),
                       o.Telefone,
                       true);

    Excluir(u"Operadora_Municipio"_s);
    auto municipio = doTrimestre(u"insert into Operadora_Municipio (id_Operadora, id_trimestre, id_uf, id_municipio) "
                                 "values (:o, :t, :uf, :m)"_s);
    // One row per municipality, with the state repeated on each. A state without listed
    // municipalities leaves no row.
    for (const auto &uf : o.Enquadramento->ListMunicipios)
        for (const QString &m : uf->ListMunicipio) {
            municipio->SetParam(u"uf"_s, cadastralUF(uf->SiglaUF));
            municipio->SetParam(u"m"_s, m);
            municipio->ExecSQL(u"gravar o município de atuação"_s);
        }
    transacao.Commit();
}

// Works in two passes: the administrators are all inserted as not technically responsible, then
// the technical ones are marked by their CPF. The second pass depends on the rows of the first, so
// the order cannot be swapped.
void TXMLCadastralSalvar::salvarAdministradores(const ZCad::TAdministradores &lista)
{
    TKVTransaction transacao;
    Excluir(u"administrador"_s);
    auto ins = doTrimestre(u"insert into Administrador (AdministradorID, id_operadora, id_trimestre, cpf_cnpj, nome, "
                           "nome_mae, id_cargo, data_inicio_mandato, data_final_mandato, Responsavel_tecnico, "
                           "estrangeiro) values (:id, :o, :t, :cpf, :nome, :mae, :cargo, :ini, :fim, 'Não', :estr)"_s);
    for (const auto &a : lista.Administrador) {
        const QString cpf = a->CPF.trimmed();
        // A CPF of eleven zeros counts as no CPF and is stored as null, like a blank one. The
        // foreigner flag below looks at the text itself: blank gives "S", the zeros give "N".
        const bool semCpf = cpf.isEmpty() || cpf == u"00000000000"_s;
        ins->SetParam(u"id"_s, TZQLib::GetSYSSequence(u"administrador"_s));
        ins->SetParam(u"cpf"_s, semCpf ? QVariant(QMetaType(QMetaType::QString)) : QVariant(cpf));
        ins->SetParam(u"nome"_s, a->Nome.left(60));
        ins->SetParam(u"mae"_s, a->NomeMae.left(60));
        ins->SetParam(u"cargo"_s, a->CargoFuncao);
        ins->SetParam(u"ini"_s, cadastralData(a->DataIniMandato));
        ins->SetParam(u"fim"_s, cadastralData(a->DataFimMandato));
        ins->SetParam(u"estr"_s, cpf.isEmpty() ? u"S"_s : u"N"_s);
        ins->ExecSQL(u"gravar o administrador %1"_s.arg(a->Nome));
    }
    // The update finds its row by CPF, so it cannot match administrators stored with a null one. A
    // technical person whose CPF is not among the administrators changes no row and raises
    // nothing.
    auto tecnico = doTrimestre(
        u"update Administrador set Responsavel_tecnico = :pResponsavel_tecnico, tipo = :ptipo, "
        "registro = :pregistro where id_operadora = :o and id_trimestre = :t and cpf_cnpj = :cpf"_s);
    tecnico->SetParam(u"pResponsavel_tecnico"_s, u"Sim"_s);
    for (const auto &r : lista.RespTecnico) {
        tecnico->SetParam(u"cpf"_s, r->CPF);
        tecnico->SetParam(u"pregistro"_s, r->NumConsRegional);
        // Only "D" means dentist; any other council type is stored as doctor.
        tecnico->SetParam(u"ptipo"_s, r->TipoConsRegional == u"D"_s ? u"D-Dentista"_s : u"M-Médico"_s);
        tecnico->ExecSQL(u"marcar o responsável técnico"_s);
    }
    transacao.Commit();
}

// Replaces the people and firms responsible for accounting, actuarial work and audit. An entry
// with neither CPF nor CNPJ is passed over, since the document identifies the row.
void TXMLCadastralSalvar::SalvarResponsavel(const ZCad::TLista<ZCad::TResponsavel> &lista)
{
    TKVTransaction transacao;
    Excluir(u"responsavel"_s);
    auto ins = doTrimestre(u"insert into Responsavel (id_operadora, id_trimestre, cpf_cnpj, tipo, tipo_pessoa, nome, "
                           "registro) values (:o, :t, :doc, :tipo, :pessoa, :nome, :registro)"_s);
    for (const auto &r : lista) {
        // The CPF takes precedence: when it is filled in, the entry is stored as a person and the
        // CNPJ is not looked at.
        const bool fisica = !r->IdentifResp->CPF.isEmpty();
        const QString documento = (fisica ? r->IdentifResp->CPF : r->IdentifResp->CNPJ).trimmed();
        if (documento.isEmpty())
            continue;
        ins->SetParam(u"doc"_s, documento);
        // Audit is the fallback: a type that is neither accounting nor actuarial ends up there.
        ins->SetParam(u"tipo"_s,
                      r->Tipo == ZCad::TTipoResponsavel::Contabilidade ? u"C-Contabilidade"_s
                      : r->Tipo == ZCad::TTipoResponsavel::Atuaria     ? u"T-Atuária"_s
                                                                       : u"U-Auditoria"_s);
        ins->SetParam(u"pessoa"_s, fisica ? u"Física"_s : u"Jurídica"_s);
        ins->SetParam(u"nome"_s, r->Nome);
        ins->SetParam(u"registro"_s, r->NumRegistro);
        ins->ExecSQL(u"gravar o responsável %1"_s.arg(r->Nome));
    }
    transacao.Commit();
}

// Both kinds of representative share one table and are told apart by tipo_representante, 'ANS' or
// 'RN117'. Either may be absent from the filing, and the deletes run regardless, so a
// representative no longer declared disappears from the quarter.
void TXMLCadastralSalvar::SalvarRepresentante(const ZCad::TRepresentante &lista)
{
    TKVTransaction transacao;
    Excluir(u"Representante_Telefone"_s);
    Excluir(u"Representante"_s);
    if (const auto &ans = lista.RepresentanteANS) {
        auto ins = doTrimestre(u"insert into Representante (id_operadora, id_trimestre, cpf_cnpj, nome, email, "
                               "tipo_representante) values (:o, :t, :cpf, :nome, :email, 'ANS')"_s);
        ins->SetParam(u"cpf"_s, ans->CPF.left(14));
        ins->SetParam(u"nome"_s, ans->Nome.left(60));
        ins->SetParam(u"email"_s, ans->EMail.left(100));
        ins->ExecSQL(u"gravar o representante junto à ANS"_s);
    }
    if (const auto &r = lista.RepresentanteRN117) {
        const ZCad::Tendereco &e = *r->EnderecoRepresentante;
        auto ins = doTrimestre(
            u"insert into Representante (id_operadora, id_trimestre, cpf_cnpj, nome, email, tipo_representante, "
            u"endereco, "
            "numero_endereco, complemento_endereco, bairro, cep, id_municipio, rg, data_expedicao_rg, "
            "data_validade_rg, "
            "orgao_expedidor_rg, id_pais, id_cargo) values (:o, :t, :cpf, :nome, :email, 'RN117', :endereco, :numero, "
            ":complemento, :bairro, :cep, :municipio, :rg, :expedicao, :validade, :orgao, :pais, :cargo)"_s);
        ins->SetParam(u"cpf"_s, r->CPF.left(14));
        ins->SetParam(u"nome"_s, r->Nome.left(60));
        ins->SetParam(u"email"_s, r->EMail.left(100));
        ins->SetParam(u"endereco"_s, e.Logradouro.left(80));
        // Number, municipality and country are numeric and may be left blank in the filing; blank
        // is stored as null, not as 0.
        ins->SetParam(u"numero"_s, cadastralInteiroOuNulo(e.NumLogradouro));
        ins->SetParam(u"complemento"_s, e.Complemento.left(20));
        ins->SetParam(u"bairro"_s, e.Bairro.left(20));
        ins->SetParam(u"cep"_s, e.CEP.left(8));
        ins->SetParam(u"municipio"_s, cadastralInteiroOuNulo(e.MunicipioIBGE));
        ins->SetParam(u"rg"_s, r->NumeroRG.left(15));
        ins->SetParam(u"expedicao"_s, cadastralData(r->DataExpedicao));
        ins->SetParam(u"validade"_s, cadastralData(r->DataValidade));
        ins->SetParam(u"orgao"_s, r->OrgaoExpedidor.left(10));
        ins->SetParam(u"pais"_s, cadastralInteiroOuNulo(r->Pais));
        ins->SetParam(u"cargo"_s, r->Cargo);
        ins->ExecSQL(u"gravar o representante da RN 117"_s);
        // Only this representative has phones, and they are tied to it by the CPF.
        cadastralTelefones(u"Representante_telefone"_s,
                           u"Representante_telefoneid"_s,
                           id_operadora,
                           Trimeste,
                           r->CPF,
                           r->Telefone,
                           true);
    }
    transacao.Commit();
}

// Stores the total first, then the holders with their percentages, then completes the total row
// with what the holders add up to. The steps depend on each other: the percentages need the stored
// total, and the sum needs the inserted holders.
void TXMLCadastralSalvar::SalvarAcionista(const ZCad::TAcionista &lista)
{
    TKVTransaction transacao;
    Excluir(u"Acionista"_s);
    Excluir(u"Acionista_total"_s);
    auto total = doTrimestre(u"insert into Acionista_Total (id_operadora, id_trimestre, Pulverizado, quotas_total) "
                             "values (:o, :t, :p, :q)"_s);
    // Only "S" counts as fully dispersed; an empty or different mark is stored as "Não". The
    // writer of the filing takes the first letter back.
    total->SetParam(u"p"_s, lista.TotalmentePulverizado == u"S"_s ? u"Sim"_s : u"Não"_s);
    total->SetParam(u"q"_s, lista.TotalAcoesQuotas);
    total->ExecSQL(u"gravar o total de ações ou quotas"_s);
    qint64 quotasTotal = 0;
    {
        // The total is read back rather than taken from the object, so that the percentages rest
        // on the value the column has kept, which may differ from the one sent. The block ends the
        // life of the query before the inserts begin.
        auto ler = doTrimestre(
            u"select quotas_total from Acionista_total where id_operadora = :o and id_trimestre = :t"_s);
        ler->Open(u"ler o total de ações ou quotas"_s);
        quotasTotal = ler->Eof() ? 0 : ler->FieldValue(0).toLongLong();
    }
    auto ins = doTrimestre(
        u"insert into Acionista (id_operadora, id_trimestre, cpf_cnpj, tipo_Pessoa, nome, quantidade, "
        "percentual) values (:o, :t, :doc, :pessoa, :nome, :q, :p)"_s);
    // Shared by persons and companies, which differ only in the field names of their source. The
    // quantity is bound as it is, but rounded to a whole number for the percentage, so 2.5 counts
    // as 3 there.
    const auto gravar = [&](const QString &documento, const QString &pessoa, const QString &nome, double quantidade) {
        ins->SetParam(u"doc"_s, documento);
        ins->SetParam(u"pessoa"_s, pessoa);
        ins->SetParam(u"nome"_s, nome);
        ins->SetParam(u"q"_s, quantidade);
        // The share of the whole count the column keeps.
        ins->SetParam(u"p"_s, KVEntityAmount::ToParam(Percentual(qRound64(quantidade), quotasTotal)));
        try {
            ins->ExecSQL(u"gravar o acionista"_s);
        } catch (const EKVError &e) {
            // The error is raised again with operator, quarter, document and name, because a
            // database message alone would not tell which of many holders failed. Since it leaves
            // the method, Commit is not reached and the import of the section stops.
            throw EKVError(u"Operadora: "_s + id_operadora + u"\r\nTrimestre: "_s + Trimeste + u"\r\nCNPJ/CPF: "_s +
                           documento + u"\r\nNome: "_s + nome + u"\r\nErro: \n\r"_s + e.message());
        }
    };
    for (const auto &f : lista.PessoaFisica)
        gravar(f->CPF, u"Física"_s, f->Nome, f->QtdAcoesQuotas);
    for (const auto &j : lista.PessoaJuridica)
        gravar(j->CNPJ, u"Jurídica"_s, j->RazaoSocial, j->QtdAcoesQuotas);
    qint64 usadas = 0;
    {
        auto soma = KVData::CreateQuery(
            u"select sum(quantidade) as qtde from Acionista where Id_operadora = :pId_operadora "
            "and id_trimestre = :pTrimestre"_s);
        soma->SetParam(u"pId_operadora"_s, id_operadora);
        soma->SetParam(u"pTrimestre"_s, Trimeste);
        soma->Open(u"somar as ações ou quotas"_s);
        // SQL gives a null sum when there are no rows, as with a fully dispersed capital; that
        // counts as 0 used.
        usadas = soma->Eof() || soma->FieldValue(0).isNull() ? 0 : soma->FieldValue(0).toLongLong();
    }
    // With a total of 1000 and holders of 300 and 450, this stores 750 used, 250 remaining and the
    // share of 750 in 1000. Holders above the total give a negative remainder: 1100 of 1000 leaves
    // -100. A total of 0 gives 100 percent.
    auto upd = doTrimestre(u"Update Acionista_Total set quotas_usadas = :pquotas_usadas, quotas_restante = "
                           ":pquotas_restante, percentual_usado = :ppercentual_usado where id_operadora = :o "
                           "and id_trimestre = :t"_s);
    upd->SetParam(u"pquotas_usadas"_s, usadas);
    upd->SetParam(u"pquotas_restante"_s, lista.TotalAcoesQuotas - static_cast<double>(usadas));
    upd->SetParam(u"ppercentual_usado"_s,
                  KVEntityAmount::ToParam(Percentual(usadas, qRound64(lista.TotalAcoesQuotas))));
    upd->ExecSQL(u"totalizar as ações ou quotas"_s);
    transacao.Commit();
}

// Replaces the controlled and affiliated companies. The one-letter codes of the filing are stored
// with their description, and TDIOPSGerarXMLCadastral::gerarControladas takes the first letter
// back, so the letter has to stay in front.
void TXMLCadastralSalvar::SalvarControlada(const ZCad::TLista<ZCad::TControlada> &lista)
{
    TKVTransaction transacao;
    Excluir(u"Controlada"_s);
    auto ins = doTrimestre(u"insert into Controlada (id_operadora, id_trimestre, cpf_cnpj, nome, tipo_vinculo, "
                           "classificacao, quantidade_acoes, total_acoes, percentual) values (:o, :t, :cnpj, :nome, "
                           ":vinculo, :classificacao, :qtde, :total, :p)"_s);
    for (const auto &c : lista) {
        ins->SetParam(u"cnpj"_s, c->CNPJ);
        ins->SetParam(u"nome"_s, c->RazaoSocial);
        // "L" is affiliated and anything else is stored as controlled.
        ins->SetParam(u"vinculo"_s, c->TipoVinculo == u"L"_s ? u"L-Coligada"_s : u"N-Controlada"_s);
        // "H" and "O" are recognised; whatever else the filing holds, blank included, is stored as
        // "C-Congênere".
        ins->SetParam(u"classificacao"_s,
                      c->ClassificacaoEmpresa == u"H"_s   ? u"H-Hospital"_s
                      : c->ClassificacaoEmpresa == u"O"_s ? u"O-Outras"_s
                                                          : u"C-Congênere"_s);
        ins->SetParam(u"qtde"_s, static_cast<qint32>(c->QtdeAcoesQuotas));
        ins->SetParam(u"total"_s, static_cast<qint32>(c->TotalAcoesQuotas));
        // Calculated from the counts of the filing. A company whose total is 0 gets 100, by the
        // rule in Percentual.
        ins->SetParam(u"p"_s, KVEntityAmount::ToParam(Percentual(c->QtdeAcoesQuotas, c->TotalAcoesQuotas)));
        ins->ExecSQL(u"gravar a controlada %1"_s.arg(c->RazaoSocial));
    }
    transacao.Commit();
}

// Replaces the branches with their addresses and phones. Both tables are emptied before the loop,
// because each pass inserts into both: deleting phones inside it would remove those of the
// branches already saved.
void TXMLCadastralSalvar::SalvarDependente(const ZCad::TLista<ZCad::TDependente> &lista)
{
    TKVTransaction transacao;
    Excluir(u"Dependencia"_s);
    Excluir(u"Dependencia_telefone"_s);
    auto ins = doTrimestre(
        u"insert into Dependencia (id_operadora, id_trimestre, cpf_cnpj, nome, tipo, endereco, numero, "
        "complemento_endereco, bairro, id_municipio, cep, email) values (:o, :t, :cnpj, :nome, :tipo, "
        ":endereco, :numero, :complemento, :bairro, :municipio, :cep, :email)"_s);
    for (const auto &d : lista) {
        const ZCad::Tendereco &e = *d->EnderecoDependente;
        // The texts of a branch are bound at full length, without the cuts made for the operator
        // and the representatives, so their length is left to the columns.
        ins->SetParam(u"cnpj"_s, d->CNPJ);
        ins->SetParam(u"nome"_s, d->RazaoSocial);
        ins->SetParam(u"tipo"_s, d->Tipo);
        ins->SetParam(u"endereco"_s, e.Logradouro);
        // A blank street number or municipality code is stored as null.
        ins->SetParam(u"numero"_s, cadastralInteiroOuNulo(e.NumLogradouro));
        ins->SetParam(u"complemento"_s, e.Complemento);
        ins->SetParam(u"bairro"_s, e.Bairro);
        ins->SetParam(u"municipio"_s, cadastralInteiroOuNulo(e.MunicipioIBGE));
        ins->SetParam(u"cep"_s, e.CEP);
        ins->SetParam(u"email"_s, d->EMail);
        ins->ExecSQL(u"gravar a dependência %1"_s.arg(d->RazaoSocial));
        // The phones carry the same CNPJ as the branch row, and that value is what links them:
        // TDIOPSGerarXMLCadastral::gerarTelefones finds them by it. Change the form of one, for
        // instance by trimming, and the other has to follow. The last argument, false, keeps the
        // phone fields uncut like the rest of the branch.
        cadastralTelefones(u"dependencia_telefone"_s,
                           u"dependencia_telefoneid"_s,
                           id_operadora,
                           Trimeste,
                           d->CNPJ,
                           d->Telefone,
                           false);
    }
    transacao.Commit();
}
