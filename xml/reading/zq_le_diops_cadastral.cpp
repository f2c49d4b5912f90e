/*
 * Loads one registration filing and turns its sections into linked objects held as public members.
 * Each Propriedades table pairs names with fields, and the mapper inherited from the base fills a
 * class through that table; lists and enums have no target there, so the Ler methods fill them by
 * hand. AbrirArquivo must come first: it settles m_prefixo and checks the identification, and the
 * section readers raise when no document is loaded. The company name travels from the
 * identification into ListOperadora, which is why LerOperadora may call LerIdentificador.
 */
#include "xml/reading/zq_le_diops_cadastral.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_query.h"
#include "framework/system/kv_exception.h"
#include "xml/reading/kv_xml_node.h"

using namespace Qt::StringLiterals;

namespace ZQLeDIOPSCadastral {

// The table holds pointers into this very object, so it must not be kept after the object is
// destroyed. The same holds for the other Propriedades methods below.
QList<TKVPropriedade> TIdentificador::Propriedades()
{
    return {{u"RegistroANS"_s, &RegistroANS},
            {u"RazaoSocial"_s, &RazaoSocial},
            {u"CNPJ"_s, &CNPJ},
            {u"Periodo"_s, &Periodo},
            {u"Transacao"_s, &Transacao}};
}

QList<TKVPropriedade> Tendereco::Propriedades()
{
    return {{u"Logradouro"_s, &Logradouro},
            {u"NumLogradouro"_s, &NumLogradouro},
            {u"Complemento"_s, &Complemento},
            {u"Bairro"_s, &Bairro},
            {u"MunicipioIBGE"_s, &MunicipioIBGE},
            {u"SiglaUF"_s, &SiglaUF},
            {u"CEP"_s, &CEP}};
}

QList<TKVPropriedade> TTelefone::Propriedades()
{
    return {{u"CodigoDDI"_s, &CodigoDDI},
            {u"CodigoDDD"_s, &CodigoDDD},
            {u"NumeroTel"_s, &NumeroTel},
            {u"Ramal"_s, &Ramal},
            {u"Tipo"_s, &Tipo}};
}

// ListMunicipio is named but carries no address, so mapping has nowhere to put it; LerOperadora
// fills it from the listed codes or from the database.
QList<TKVPropriedade> TMunicipio::Propriedades()
{
    return {{u"SiglaUF"_s, &SiglaUF}, {u"ListMunicipio"_s, TKVOutro{}}};
}

QList<TKVPropriedade> TEnquadramento::Propriedades()
{
    return {{u"Segmentacao"_s, &Segmentacao}, {u"ListMunicipios"_s, TKVOutro{}}};
}

// Nested objects are given as raw pointers while the unique_ptr members keep ownership.
// LerOperadora replaces those objects, so a table taken before that call would point at destroyed
// ones.
QList<TKVPropriedade> TOperadora::Propriedades()
{
    return {{u"RazaoSocial"_s, &RazaoSocial},
            {u"EMail"_s, &EMail},
            {u"NomeFantasia"_s, &NomeFantasia},
            {u"Endereco"_s, static_cast<TKVPublicado *>(Endereco.get())},
            {u"Telefone"_s, TKVOutro{}},
            {u"EnderecoCorresp"_s, static_cast<TKVPublicado *>(EnderecoCorresp.get())},
            {u"Enquadramento"_s, static_cast<TKVPublicado *>(Enquadramento.get())}};
}

QList<TKVPropriedade> TRespTecnico::Propriedades()
{
    return {{u"CPF"_s, &CPF}, {u"TipoConsRegional"_s, &TipoConsRegional}, {u"NumConsRegional"_s, &NumConsRegional}};
}

// The TKVData wrapper marks the two mandate fields as dates, so that they are not taken for plain
// values like the fields around them.
QList<TKVPropriedade> TAdministrador::Propriedades()
{
    return {{u"CPF"_s, &CPF},
            {u"Nome"_s, &Nome},
            {u"NomeMae"_s, &NomeMae},
            {u"CargoFuncao"_s, &CargoFuncao},
            {u"DataIniMandato"_s, TKVData{&DataIniMandato}},
            {u"DataFimMandato"_s, TKVData{&DataFimMandato}},
            {u"AdministradorID"_s, &AdministradorID}};
}

QList<TKVPropriedade> TAdministradores::Propriedades()
{
    return {{u"Administrador"_s, TKVOutro{}}, {u"RespTecnico"_s, TKVOutro{}}};
}

QList<TKVPropriedade> TIdentifacaoResposavel::Propriedades() { return {{u"CNPJ"_s, &CNPJ}, {u"CPF"_s, &CPF}}; }

// Tipo has no address here because it follows from the name of the element, which LerResponsavel
// checks against its own table.
QList<TKVPropriedade> TResponsavel::Propriedades()
{
    return {{u"IdentifResp"_s, static_cast<TKVPublicado *>(IdentifResp.get())},
            {u"Nome"_s, &Nome},
            {u"NumRegistro"_s, &NumRegistro},
            {u"Tipo"_s, TKVOutro{}}};
}

QList<TKVPropriedade> TRepresentanteANS::Propriedades()
{
    return {{u"CPF"_s, &CPF}, {u"Nome"_s, &Nome}, {u"EMail"_s, &EMail}};
}

QList<TKVPropriedade> TRepresentanteRN117::Propriedades()
{
    return {{u"CPF"_s, &CPF},
            {u"Nome"_s, &Nome},
            {u"EnderecoRepresentante"_s, static_cast<TKVPublicado *>(EnderecoRepresentante.get())},
            {u"Telefone"_s, TKVOutro{}},
            {u"EMail"_s, &EMail},
            {u"NumeroRG"_s, &NumeroRG},
            {u"DataExpedicao"_s, TKVData{&DataExpedicao}},
            {u"OrgaoExpedidor"_s, &OrgaoExpedidor},
            {u"DataValidade"_s, TKVData{&DataValidade}},
            {u"Pais"_s, &Pais},
            {u"Cargo"_s, &Cargo}};
}

// Share quantities are 64-bit integers in this class, whereas the shareholder classes below hold
// theirs as doubles through TKVDouble.
QList<TKVPropriedade> TControlada::Propriedades()
{
    return {{u"CNPJ"_s, &CNPJ},
            {u"RazaoSocial"_s, &RazaoSocial},
            {u"TipoVinculo"_s, &TipoVinculo},
            {u"ClassificacaoEmpresa"_s, &ClassificacaoEmpresa},
            {u"QtdeAcoesQuotas"_s, &QtdeAcoesQuotas},
            {u"TotalAcoesQuotas"_s, &TotalAcoesQuotas}};
}

QList<TKVPropriedade> TDependente::Propriedades()
{
    return {{u"Tipo"_s, &Tipo},
            {u"RazaoSocial"_s, &RazaoSocial},
            {u"CNPJ"_s, &CNPJ},
            {u"EnderecoDependente"_s, static_cast<TKVPublicado *>(EnderecoDependente.get())},
            {u"Telefone"_s, TKVOutro{}},
            {u"EMail"_s, &EMail}};
}

QList<TKVPropriedade> TAcionistaPessoaFisica::Propriedades()
{
    return {{u"Nome"_s, &Nome}, {u"CPF"_s, &CPF}, {u"QtdAcoesQuotas"_s, TKVDouble{&QtdAcoesQuotas}}};
}

QList<TKVPropriedade> TAcionistaPessoaJuridica::Propriedades()
{
    return {{u"RazaoSocial"_s, &RazaoSocial}, {u"CNPJ"_s, &CNPJ}, {u"QtdAcoesQuotas"_s, TKVDouble{&QtdAcoesQuotas}}};
}

// Only the first two entries can be filled by mapping the section itself; the two holder lists are
// filled by LerAcionista from the nested groups.
QList<TKVPropriedade> TAcionista::Propriedades()
{
    return {{u"TotalmentePulverizado"_s, &TotalmentePulverizado},
            {u"TotalAcoesQuotas"_s, TKVDouble{&TotalAcoesQuotas}},
            {u"PessoaFisica"_s, TKVOutro{}},
            {u"PessoaJuridica"_s, TKVOutro{}}};
}

} // namespace ZQLeDIOPSCadastral

using namespace ZQLeDIOPSCadastral;

TZQLeDIOPSCadastral::TZQLeDIOPSCadastral() : TKVXMLReaderBase(TKVVarianteMapeamento::Cadastral, u"diopsCadastral"_s) {}
TZQLeDIOPSCadastral::~TZQLeDIOPSCadastral() = default;

// The callback given to carregar works on the head of the file: it sets the prefix, tries the
// identification and hands back a message. An EKVError raised on the way is raised again with the
// file name in front and its own text at the end.
void TZQLeDIOPSCadastral::AbrirArquivo(const QString &NomeArquivo)
{
    try {
        carregar(NomeArquivo, [&](const TKVXMLNode &cabeca) {
            // The prefix is found by trying the prefixed name first. A file with neither form gets
            // an empty prefix, and identificar then reports the plain tag name as missing.
            m_prefixo = cabeca.Procurar(u"ans:identificador"_s) ? u"ans:"_s : QString();
            return mensagemDe([&] { identificar(cabeca.Procurar(m_prefixo + u"identificador"_s)); }, naoCadastral());
        });
    } catch (const EKVError &e) {
        throw EKVError(u"Erro. Não foi possível abrir o arquivo do caminho especificado.\r\n\r\n"_s + NomeArquivo +
                       u"\r\n\r\n"_s + e.message());
    }
    // With no head kept aside, the loaded document decides the prefix, so that later lookups agree
    // with the tree they search.
    if (!m_cabeca)
        m_prefixo = m_docXml->Procurar(u"ans:identificador"_s) ? u"ans:"_s : QString();
}

QString TZQLeDIOPSCadastral::naoCadastral() const
{
    return u"O arquivo "_s + m_nomeArquivo + u" não é um arquivo XML Cadastral do DIOPS"_s;
}

// Fields are mapped before the transaction is checked, so after a refusal Identificador still
// holds what the file said. The comparison is exact, including case. The company name is copied
// only once the check has passed, and LerOperadora depends on that copy because it has no handler
// for the name.
void TZQLeDIOPSCadastral::identificar(const TKVXMLNode *no)
{
    if (!no)
        throw EKVError(u"Ocorreu um erro ao localizar a TAG "_s + m_prefixo + u"identificador"_s);
    ConvertNodeToClass(Identificador, no);
    if (Identificador.Transacao != u"ENVIO_DIOPS_CADASTRAL")
        throw EKVError(naoCadastral());
    ListOperadora.RazaoSocial = Identificador.RazaoSocial;
}

QString TZQLeDIOPSCadastral::GetPrefixo() const { return m_prefixo; }

// The inherited lowercase arquivoAberto does the check and reports failure by raising, so this
// never returns false and the readers can ignore the result.
bool TZQLeDIOPSCadastral::ArquivoAberto() const
{
    arquivoAberto();
    return true;
}

void TZQLeDIOPSCadastral::ConvertNodeToClass(TKVPublicado &publicado, const TKVXMLNode *Node) const
{
    mapear(publicado, Node);
}

double TZQLeDIOPSCadastral::GetValueDouble(const QString &Value) { return KVXMLMapeamento::ValorDouble(Value); }

// When a head was kept this method never returns normally: either identificar raises its own error
// or m_recusa is raised after it. Otherwise the identification is read again from the loaded
// document.
void TZQLeDIOPSCadastral::LerIdentificador()
{
    if (m_cabeca) {
        // A file of another kind: what its head says of it, its body unread.
        identificar(m_cabeca->Procurar(m_prefixo + u"identificador"_s));
        throw EKVError(m_recusa);
    }
    ArquivoAberto();
    // The temporary returned by elemento lives until the end of this statement, which keeps the
    // raw pointer valid while identificar runs.
    identificar(elemento(u"identificador"_s).get());
}

// A file of another kind shows up as an EKVError from LerIdentificador and not as a false result,
// so callers have to be ready for the exception.
bool TZQLeDIOPSCadastral::IsValidXMLCadastral()
{
    LerIdentificador();
    return Identificador.Transacao == u"ENVIO_DIOPS_CADASTRAL";
}

// The order of the table decides, not the order in the file: with both medicinaGrupo and
// seguradora present the answer is MEGRP. The three autoG elements share the code AUTOG, and no
// match gives an empty string.
QString TZQLeDIOPSCadastral::LerModalidade() const
{
    ArquivoAberto();
    static const std::pair<const char16_t *, const char16_t *> modalidades[] = {
        {u"odontologiaGrupo", u"ODGRP"},
        {u"medicinaGrupo", u"MEGRP"},
        {u"seguradora", u"SGSAU"},
        {u"filantropia", u"FILAN"},
        {u"coopMedica", u"COOPM"},
        {u"coopOdontologica", u"COOPO"},
        {u"administradora", u"ADMIN"},
        {u"autoGComMantenedor", u"AUTOG"},
        {u"autoGSemMantenedor", u"AUTOG"},
        {u"autoGRH", u"AUTOG"},
    };
    // Inside this loop elemento is the name from the table and hides the inherited method called
    // the same.
    for (const auto &[elemento, codigo] : modalidades)
        if (secao(QString::fromUtf16(elemento)))
            return QString::fromUtf16(codigo);
    return QString();
}

// The kind is captured by value because the action runs after this method has returned. It is
// needed since telephones and faxes share one list and only Tipo tells them apart.
TKVXMLReaderBase::TAcaoFilho TZQLeDIOPSCadastral::telefone(TLista<TTelefone> &lista, const QString &tipo) const
{
    return em(lista, [tipo](TTelefone &t) { t.Tipo = tipo; });
}

// The state is upper-cased and bound as a parameter, so "sp" searches for "SP". A state with no
// rows gives an empty list, and the codes come in whatever order the database returns, as the
// query sets none.
QStringList TZQLeDIOPSCadastral::municipiosDoEstado(const QString &uf) const
{
    TKVQueryPtr q = KVData::CreateQuery(u"select id_municipio from tb_municipio where id_uf = :pid_uf"_s);
    q->SetParam(u"pid_uf"_s, uf.toUpper());
    q->Open(u"ler os municípios do estado"_s);
    QStringList codigos;
    for (; !q->Eof(); q->Next())
        codigos << q->FieldByName(u"id_municipio"_s).toString();
    return codigos;
}

// Returns true whenever it finishes; trouble is reported by exceptions.
bool TZQLeDIOPSCadastral::LerOperadora()
{
    ArquivoAberto();
    // AbrirArquivo may already have filled the name through the head of the file; only an empty
    // one makes the identification be read here.
    if (Identificador.RazaoSocial.isEmpty())
        LerIdentificador();
    // Both addresses start out blank, so an address element missing from this file cannot leave an
    // earlier one in place.
    ListOperadora.Endereco = std::make_unique<Tendereco>();
    ListOperadora.EnderecoCorresp = std::make_unique<TEnderecoCorresp>();

    cadaFilhoPorNome(
        secao(u"cadastro"_s),
        {{u"nomeFantasia"_s, [&](const TKVXMLNode &no) { ListOperadora.NomeFantasia = no.Texto(); }},
         {u"eMail"_s, [&](const TKVXMLNode &no) { ListOperadora.EMail = no.Texto(); }},
         {u"enderecoMatriz"_s, [&](const TKVXMLNode &no) { ListOperadora.Endereco = mapeado<Tendereco>(no); }},
         {u"telefone"_s, telefone(ListOperadora.Telefone, u"T-Telefone"_s)},
         {u"fax"_s, telefone(ListOperadora.Telefone, u"F-Fax"_s)},
         {u"enderecoCorresp"_s,
          [&](const TKVXMLNode &no) { ListOperadora.EnderecoCorresp = mapeado<TEnderecoCorresp>(no); }}});

    // The new object is built aside and moved in at the end, so an exception halfway leaves the
    // previous Enquadramento as it was. Without the section it is not touched at all.
    if (const TSecao enquadramento = secao(u"enquadramento"_s)) {
        auto novo = std::make_unique<TEnquadramento>();
        // "S" in todosMunicipios stands for every municipality of the state named
        // before it.
        const auto municipios = [&](const TKVXMLNode &elementoUF, TMunicipio &municipio) {
            QString estado;
            const auto codigos = [&](const TKVXMLNode &lista) {
                cadaFilhoPorNome(&lista, {{u"municipioIBGE"_s, [&](const TKVXMLNode &codigo) {
                                               municipio.ListMunicipio << codigo.Texto();
                                           }}});
            };
            const auto todos = [&](const TKVXMLNode &item) {
                // Spaces and case are ignored, so " s " counts as "S"; other text adds nothing.
                // Codes found this way are appended to those listed one by one, without removing
                // duplicates.
                if (item.Texto().trimmed().compare(u"S"_s, Qt::CaseInsensitive) == 0)
                    municipio.ListMunicipio << municipiosDoEstado(estado);
            };
            cadaFilhoPorNome(&elementoUF,
                             {{u"siglaUF"_s, [&](const TKVXMLNode &item) { estado = item.Texto(); }},
                              {u"listaMunicipios"_s, codigos},
                              {u"todosMunicipios"_s, todos}});
        };
        const auto uf = [&](const TKVXMLNode &no) {
            acrescentar(novo->ListMunicipios, no, [&](TMunicipio &municipio) { municipios(no, municipio); });
        };
        cadaFilhoPorNome(
            enquadramento,
            {{u"segmentacao"_s, [&](const TKVXMLNode &no) { novo->Segmentacao = no.Texto(); }}, {u"UF"_s, uf}});
        ListOperadora.Enquadramento = std::move(novo);
    }
    return true;
}

// Administrators and technical officers are both children of the same section and are sorted into
// two lists by element name.
bool TZQLeDIOPSCadastral::LerAdministradores()
{
    ArquivoAberto();
    cadaFilhoPorNome(secao(u"administradores"_s),
                     {{u"administrador"_s, em(ListAdministradores.Administrador)},
                      {u"respTecnico"_s, em(ListAdministradores.RespTecnico)}});
    return true;
}

// Position and name must both agree: child 0 is accepted only as respContabilidade, child 1 as
// respAtuaria and child 2 as respAuditoria. A child that does not match its place is skipped and
// the loop goes on.
bool TZQLeDIOPSCadastral::LerResponsavel()
{
    ArquivoAberto();
    const auto dados = elemento(u"dadosBasicos"_s);
    if (!dados)
        return false;
    static const std::pair<const char16_t *, TTipoResponsavel> posicoes[] = {
        {u"respContabilidade", TTipoResponsavel::Contabilidade},
        {u"respAtuaria", TTipoResponsavel::Atuaria},
        {u"respAuditoria", TTipoResponsavel::Auditoria},
    };
    // The size before reading is kept so that the result tells whether this call added anything.
    // Going from 2 entries to 3 gives true, while staying at 2 gives false.
    const size_t lidos = ListResponsavel.size();
    for (size_t i = 0; i < std::size(posicoes) && i < dados->Filhos().size(); ++i) {
        const TKVXMLNode &filho = *dados->Filhos()[i];
        if (!e(filho, QString::fromUtf16(posicoes[i].first)))
            continue;
        auto r = std::make_unique<TResponsavel>();
        mapear(*r, &filho);
        r->Tipo = posicoes[i].second;
        // The identification is a nested element, mapped separately into the object that
        // TResponsavel creates for itself.
        for (const auto &item : filho.Filhos())
            if (e(*item, u"identifResp"_s))
                ConvertNodeToClass(*r->IdentifResp, item.get());
        ListResponsavel.push_back(std::move(r));
    }
    return ListResponsavel.size() > lidos;
}

// With neither element present it returns before the resets, so the empty default objects stay;
// check the result before using them. Otherwise both are cleared first, and a null pointer then
// means that the file lacks that representative.
bool TZQLeDIOPSCadastral::LerRepresentante()
{
    ArquivoAberto();
    const auto ans = elemento(u"representante"_s);
    const auto rn117 = elemento(u"represRN117"_s);
    if (!ans && !rn117)
        return false;
    ListRepresentante.RepresentanteANS.reset();
    ListRepresentante.RepresentanteRN117.reset();
    if (ans)
        ListRepresentante.RepresentanteANS = mapeado<TRepresentanteANS>(*ans);
    if (rn117) {
        // The handlers refer to the local r, so it may be moved into the member only after
        // cadaFilhoPorNome has returned.
        auto r = mapeado<TRepresentanteRN117>(*rn117);
        cadaFilhoPorNome(rn117.get(),
                         {{u"enderecoRepresentante"_s,
                           [&](const TKVXMLNode &no) { r->EnderecoRepresentante = mapeado<Tendereco>(no); }},
                          {u"telefone"_s, telefone(r->Telefone, u"T-Telefone"_s)},
                          {u"fax"_s, telefone(r->Telefone, u"F-Fax"_s)}});
        ListRepresentante.RepresentanteRN117 = std::move(r);
    }
    return true;
}

// The section itself supplies the totals and each acionistaQuotista group inside it supplies the
// holders. The finished object replaces the old one, while a missing section returns false and
// leaves ListAcionista alone.
bool TZQLeDIOPSCadastral::LerAcionista()
{
    ArquivoAberto();
    const auto secaoAcionistas = elemento(u"acionQuotistas"_s);
    if (!secaoAcionistas)
        return false;
    auto acionista = std::make_unique<TAcionista>();
    ConvertNodeToClass(*acionista, secaoAcionistas.get());
    const auto grupo = [&](const TKVXMLNode &no) {
        cadaFilhoPorNome(
            &no, {{u"acionistaPF"_s, em(acionista->PessoaFisica)}, {u"acionistaPJ"_s, em(acionista->PessoaJuridica)}});
    };
    cadaFilhoPorNome(secaoAcionistas.get(), {{u"acionistaQuotista"_s, grupo}});
    ListAcionista = std::move(acionista);
    return true;
}

bool TZQLeDIOPSCadastral::LerControlada()
{
    ArquivoAberto();
    const TSecao controladas = secao(u"controlColigadas"_s);
    const size_t lidos = ListControlada.size();
    cadaFilhoPorNome(controladas, {{u"empresa"_s, em(ListControlada)}});
    return ListControlada.size() > lidos;
}

// Each company becomes an entry mapped from its own element, then completed from its children: the
// address goes into the object the entry already owns, telephones and faxes into its own list. The
// result is true only if this call added an entry.
bool TZQLeDIOPSCadastral::LerDependente()
{
    ArquivoAberto();
    const TSecao dependencias = secao(u"dependencias"_s);
    const size_t lidos = ListDependete.size();
    const auto empresa = [&](const TKVXMLNode &no) {
        acrescentar(ListDependete, no, [&](TDependente &d) {
            const auto endereco = [&](const TKVXMLNode &item) { mapear(*d.EnderecoDependente, &item); };
            cadaFilhoPorNome(&no,
                             {{u"enderecoDependente"_s, endereco},
                              {u"telefone"_s, telefone(d.Telefone, u"T-Telefone"_s)},
                              {u"fax"_s, telefone(d.Telefone, u"F-Fax"_s)}});
        });
    };
    cadaFilhoPorNome(dependencias, {{u"empresaDependente"_s, empresa}});
    return ListDependete.size() > lidos;
}
