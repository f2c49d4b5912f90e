/*
 * Reads a financial filing section by section into typed lists, from the trial balance to coverage
 * and exchange balances. Rows are filled by the inherited mapper through the Propriedades tables,
 * and what the tables cannot supply, such as a kind known only from the section name, is set by
 * the Ler methods. The identification is read apart from the sections and fills Identificador and
 * Competencia. LerTodos runs the section readers in sequence but not the identification, so
 * opening and identifying the file is up to the caller. The trial balance can also be taken row by
 * row through a callback.
 */
#include "xml/reading/zq_le_diops_financeiro.h"

#include "framework/system/kv_exception.h"
#include "xml/reading/kv_xml_node.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ZQLeDIOPSFinanceiro {

// The class's own entry comes first and the shared ones from PropriedadesComuns follow. QList is
// spelled out because a bare braced list cannot be an operand of +.
QList<TKVPropriedade> TBalancete::Propriedades()
{
    return QList<TKVPropriedade>{{u"SaldoAnterior"_s, TKVMontante{&SaldoAnterior}}} + PropriedadesComuns();
}

QList<TKVPropriedade> TAtivoInvestimento::Propriedades()
{
    return QList<TKVPropriedade>{{u"TipoOutros"_s, &TipoOutros}, {u"TipoBem"_s, &TipoBem}, {u"Proprio"_s, &Proprio}} +
           PropriedadesComuns();
}

// Address, registry and value fields sit flat in one class because LerAtivoVinculado maps the same
// object from three nodes: the group, the asset and its endereco child.
QList<TKVPropriedade> TAtivoImobiliario::Propriedades()
{
    return {{u"Logradouro"_s, &Logradouro},
            {u"NumLogradouro"_s, &NumLogradouro},
            {u"Complemento"_s, &Complemento},
            {u"MunicipioIBGE"_s, &MunicipioIBGE},
            {u"SiglaUF"_s, &SiglaUF},
            {u"CEP"_s, &CEP},
            {u"bairro"_s, &bairro},
            {u"RGI"_s, &RGI},
            {u"TipoBem"_s, &TipoBem},
            {u"NomeCartorio"_s, &NomeCartorio},
            {u"Area"_s, TKVDouble{&Area}},
            {u"Aquisicao"_s, TKVData{&Aquisicao}},
            {u"DataVenda"_s, TKVData{&DataVenda}},
            {u"DataAvaliacao"_s, TKVData{&DataAvaliacao}},
            {u"RedePropria"_s, &RedePropria},
            {u"PrecoUnitario"_s, TKVMontante{&PrecoUnitario}},
            {u"ValorContabil"_s, TKVMontante{&ValorContabil}},
            {u"Proprio"_s, &Proprio}};
}

// Dias belongs to the row around the entry, so LerIdadeSaldo writes it after the entry is created.
QList<TKVPropriedade> TIdadeSaldoPassivo::Propriedades()
{
    return QList<TKVPropriedade>{{u"Dias"_s, &Dias}} + PropriedadesComuns();
}

QList<TKVPropriedade> TIdadeSaldoAtivo::Propriedades()
{
    return QList<TKVPropriedade>{{u"Dias"_s, &Dias},
                                 {u"convReceber"_s, TKVMontante{&convReceber}},
                                 {u"taxaAdm"_s, TKVMontante{&taxaAdm}},
                                 {u"partBenefES"_s, TKVMontante{&partBenefES}}} +
           PropriedadesComuns();
}

// Tipo has no address: the element is named alike in both solvency sections, and LerSolvencia sets
// the kind from the section it is reading.
QList<TKVPropriedade> TSolvenciaParticipacaoCogenere::Propriedades()
{
    return {{u"CNPJ"_s, &CNPJ}, {u"Valor"_s, TKVMontante{&Valor}}, {u"Tipo"_s, TKVOutro{}}};
}

QList<TKVPropriedade> TIntercambio::Propriedades()
{
    return {{u"TipoIntercambio"_s, TKVOutro{}},
            {u"cnpjNaoOperadora"_s, &cnpjNaoOperadora},
            {u"RegistroOperadora"_s, &RegistroOperadora},
            {u"SaldoIntercambio"_s, TKVMontante{&SaldoIntercambio}}};
}

// The field carries the same name as its enum type. It is left without a target here and set
// through a pointer to member in LerCorresponsabilidade.
QList<TKVPropriedade> TCorresponsabilidade::Propriedades()
{
    return {{u"TTipoCorresponsabilidade"_s, TKVOutro{}},
            {u"RegistroOperadora"_s, &RegistroOperadora},
            {u"SaldoIntercambio"_s, TKVMontante{&SaldoIntercambio}}};
}

// TipoSinistro is derived from the name of an element and not from its content, so only the two
// amounts can be mapped.
QList<TKVPropriedade> TSegregacao::Propriedades()
{
    return {{u"TipoSinistro"_s, TKVOutro{}},
            {u"EventoSinistrosAte"_s, TKVMontante{&EventoSinistrosAte}},
            {u"EventoSinistrosPos"_s, TKVMontante{&EventoSinistrosPos}}};
}

QList<TKVPropriedade> TContratoEstipulado::Propriedades()
{
    return {{u"RegistroOperadora"_s, &RegistroOperadora},
            {u"ValorContratoEstipulado"_s, TKVMontante{&ValorContratoEstipulado}}};
}

// There are six groups of amounts, each with the endings RP, RC, RE and IE, so 24 in all.
// LerCoberturaAssistecial adds them up by ending, so an amount added here must also enter the sums
// there.
QList<TKVPropriedade> TCoberturaAssistencialHospitalar::Propriedades()
{
    return {{u"Tipo"_s, &Tipo},
            {u"Cobertura"_s, &Cobertura},
            {u"Plano"_s, &Plano},
            {u"ValorConsultaRP"_s, TKVMontante{&ValorConsultaRP}},
            {u"ValorConsultaRC"_s, TKVMontante{&ValorConsultaRC}},
            {u"ValorConsultaIE"_s, TKVMontante{&ValorConsultaIE}},
            {u"ValorConsultaRE"_s, TKVMontante{&ValorConsultaRE}},
            {u"ValorExameRC"_s, TKVMontante{&ValorExameRC}},
            {u"ValorExameRP"_s, TKVMontante{&ValorExameRP}},
            {u"valorExameIE"_s, TKVMontante{&valorExameIE}},
            {u"valorExameRE"_s, TKVMontante{&valorExameRE}},
            {u"valorTerapiaRC"_s, TKVMontante{&valorTerapiaRC}},
            {u"ValorTerapiaIE"_s, TKVMontante{&ValorTerapiaIE}},
            {u"ValorTerapiaRP"_s, TKVMontante{&ValorTerapiaRP}},
            {u"ValorTerapiaRE"_s, TKVMontante{&ValorTerapiaRE}},
            {u"ValorInternRC"_s, TKVMontante{&ValorInternRC}},
            {u"valorInternIE"_s, TKVMontante{&valorInternIE}},
            {u"ValorInternRP"_s, TKVMontante{&ValorInternRP}},
            {u"valorInternRE"_s, TKVMontante{&valorInternRE}},
            {u"ValorAtendimentoRP"_s, TKVMontante{&ValorAtendimentoRP}},
            {u"ValorAtendimentoRC"_s, TKVMontante{&ValorAtendimentoRC}},
            {u"ValorAtendimentoRE"_s, TKVMontante{&ValorAtendimentoRE}},
            {u"ValorAtendimentoIE"_s, TKVMontante{&ValorAtendimentoIE}},
            {u"valorDespesasRC"_s, TKVMontante{&valorDespesasRC}},
            {u"valorDespesasRP"_s, TKVMontante{&valorDespesasRP}},
            {u"valorDespesasRE"_s, TKVMontante{&valorDespesasRE}},
            {u"valorDespesasIE"_s, TKVMontante{&valorDespesasIE}}};
}

// One amount for each ending. These are either mapped directly or receive the sums of an entry
// written in the hospital form.
QList<TKVPropriedade> TCoberturaAssistencialOdontologica::Propriedades()
{
    return {{u"Tipo"_s, &Tipo},
            {u"Cobertura"_s, &Cobertura},
            {u"Plano"_s, &Plano},
            {u"valorOdontologicoRP"_s, TKVMontante{&valorOdontologicoRP}},
            {u"valorOdontologicoRC"_s, TKVMontante{&valorOdontologicoRC}},
            {u"valorOdontologicoRE"_s, TKVMontante{&valorOdontologicoRE}},
            {u"valorOdontologicoIE"_s, TKVMontante{&valorOdontologicoIE}}};
}

// DTCompetencia is bound as a plain field, unlike dataCompetencia in the class below, which goes
// through TKVData and is handled as a date.
QList<TKVPropriedade> TIN20::Propriedades()
{
    return QList<TKVPropriedade>{{u"DTCompetencia"_s, &DTCompetencia},
                                 {u"ValorInicialTrim"_s, TKVMontante{&ValorInicialTrim}},
                                 {u"ValorPagoTrim"_s, TKVMontante{&ValorPagoTrim}},
                                 {u"valorSaldoFinalTrim"_s, TKVMontante{&valorSaldoFinalTrim}}} +
           PropriedadesComuns();
}

QList<TKVPropriedade> TlancContaCorrenteCooperado::Propriedades()
{
    return QList<TKVPropriedade>{{u"dataCompetencia"_s, TKVData{&dataCompetencia}}} + PropriedadesComuns();
}

QList<TKVPropriedade> TIntercambioEventual::Propriedades()
{
    return {{u"TipoIntercambio"_s, TKVOutro{}},
            {u"RegistroOperadora"_s, &RegistroOperadora},
            {u"SaldoIntercambio"_s, TKVMontante{&SaldoIntercambio}},
            {u"TipoCobertura"_s, &TipoCobertura},
            {u"DataVencimento"_s, TKVData{&DataVencimento}}};
}

} // namespace ZQLeDIOPSFinanceiro

using namespace ZQLeDIOPSFinanceiro;

TZQLeDIOPSFinanceiro::TZQLeDIOPSFinanceiro()
    : TZQLeDIOPSFinanceiroBase(TKVVarianteMapeamento::Financeiro, u"diopsFinanc"_s, u"identificador"_s, {u"ans:"_s})
{
}
TZQLeDIOPSFinanceiro::~TZQLeDIOPSFinanceiro() = default;

// Gives the year followed by the quarter as two digits. Integer division groups the months: August
// is (8 - 1) / 3 + 1 = 3, so a date in August 2023 gives "202303", and December gives quarter 4.
// The quarter has one digit, so the fixed "0" is enough padding.
QString TZQLeDIOPSFinanceiro::RetornaTrimestre(TDateTime dData)
{
    const QDate data = KVDate::ToQDate(dData);
    return QString::number(data.year()) + QStringLiteral("0%1").arg((data.month() - 1) / 3 + 1);
}

// Cuts by position, so the input must start as yyyy-mm-dd: "2024-03-31" becomes "31/03/2024".
// Anything after the tenth character is dropped. Nothing is checked, and an empty text gives "//".
QString TZQLeDIOPSFinanceiro::DDMMAAAA(const QString &cDataUSA)
{
    return cDataUSA.mid(8, 2) + u'/' + cDataUSA.mid(5, 2) + u'/' + cDataUSA.left(4);
}

// A kept head means the file is of another kind, so the refusal comes before the document is
// searched. The shared function then fills Identificador and Competencia together, which keeps the
// two in step.
void TZQLeDIOPSFinanceiro::LerIdentificador()
{
    if (m_cabeca)
        recusarOutroTipo();
    ZQLeDIOPSFinanceiro::LerIdentificacao(
        elemento(u"identificador"_s).get(), m_prefixo, m_nomeArquivo, Identificador, Competencia);
}

// Does the same work on a root and prefix given by the caller, without relying on m_prefixo or a
// loaded document. A missing element reaches LerIdentificacao as a null pointer.
void TZQLeDIOPSFinanceiro::identificarEm(const TKVXMLNode *raiz, const QString &prefixo)
{
    ZQLeDIOPSFinanceiro::LerIdentificacao(
        raiz->Procurar(prefixo + u"identificador"_s), prefixo, m_nomeArquivo, Identificador, Competencia);
}

// The identification is read afresh on each call, so the answer never rests on an earlier file.
// Errors raised while reading it pass through to the caller.
bool TZQLeDIOPSFinanceiro::IsValidXMLFinanceiro()
{
    LerIdentificador();
    return Identificador.Transacao == u"ENVIO_DIOPS_FINANCEIRO";
}

// The list is emptied first, so reading twice does not double the rows. Each row is copied to the
// heap because the object passed to the callback is only a local of the other overload.
void TZQLeDIOPSFinanceiro::LerBalancete()
{
    ListBalancete.clear();
    LerBalancete([&](const TBalancete &b) { ListBalancete.push_back(std::make_unique<TBalancete>(b)); });
}

// Hands over one row at a time without storing any, which spares memory on large balances. The
// groups are visited in this fixed order whatever their order in the file. The reference is valid
// only during the call, so a receiver that wants to keep a row must copy it.
void TZQLeDIOPSFinanceiro::LerBalancete(const std::function<void(const TBalancete &)> &linha)
{
    arquivoAberto();
    for (const QString &grupo : {u"ativo"_s, u"passivo"_s, u"receita"_s, u"despesa"_s})
        cadaFilhoDe(secao(grupo), [&](const TKVXMLNode &filho) {
            // The numLancamentos child is not a balance row; returning here skips it and goes on
            // to the next child.
            if (e(filho, u"numLancamentos"_s))
                return;
            TBalancete b;
            mapear(b, &filho);
            // The check runs before the row is delivered. Should it raise, the receiver has
            // already been given the earlier rows and must be able to discard them.
            ZQLeDIOPSFinanceiroComum::ConferirLinhaBalancete(b, filho, linhaDe(filho));
            linha(b);
        });
}

void TZQLeDIOPSFinanceiro::LerAtivoVinculado()
{
    // An asset is mapped from its group, then from its own element (and its address).
    cadaFilhoDe(secao(u"ativoVinculado"_s), [&](const TKVXMLNode &grupo) {
        const auto investimento = [&](const TKVXMLNode &no) {
            // The entry is created from the group and not from the asset element, so that it
            // carries the group's fields. A group with two assets gives two entries, both with the
            // same group fields.
            acrescentar(AtivoVinculado.ListAtivoInvestimento, grupo, [&](TAtivoInvestimento &a) { mapear(a, &no); });
        };
        const auto imovel = [&](const TKVXMLNode &no) {
            acrescentar(AtivoVinculado.ListAtivoImobiliario, grupo, [&](TAtivoImobiliario &a) {
                mapear(a, &no);
                // The address is mapped last, into the same object, because its fields have no
                // class of their own.
                cadaFilhoPorNome(&no, {{u"endereco"_s, [&](const TKVXMLNode &endereco) { mapear(a, &endereco); }}});
            });
        };
        cadaFilhoPorNome(&grupo, {{u"AtivoInvest"_s, investimento}, {u"AtivoImovel"_s, imovel}});
    });
}

void TZQLeDIOPSFinanceiro::LerFluxoCaixa() { cadaFilho(secao(u"fluxoCaixa"_s), ListFluxoCaixa); }

void TZQLeDIOPSFinanceiro::LerIdadeSaldo()
{
    // The days carry over from one row to the next.
    QString dias;
    // The days are copied at the moment an entry is created, so a dias element affects only the
    // entries handled after it. If one row gives 30 and the next has no dias, the entries of both
    // get 30; entries met before the first dias get an empty text.
    cadaFilhoDe(secao(u"idadeSaldo"_s), [&](const TKVXMLNode &linha) {
        cadaFilhoPorNome(&linha,
                         {{u"dias"_s, [&](const TKVXMLNode &filho) { dias = filho.Texto(); }},
                          {u"passivo"_s, em(ListIdadeSaldoPassivo, [&](TIdadeSaldoPassivo &p) { p.Dias = dias; })},
                          {u"ativo"_s, em(ListIdadeSaldoAtivo, [&](TIdadeSaldoAtivo &a) { a.Dias = dias; })}});
    });
}

void TZQLeDIOPSFinanceiro::LerLucrosPrejuizos() { cadaFilho(secao(u"lucrosPrejuizos"_s), ListLucroPrejuizo); }

// Both sections are read by one loop, as they differ only in section name, entry name and kind.
// The general entries of both go to a single list, while the participation entries also record
// which section they came from.
void TZQLeDIOPSFinanceiro::LerSolvencia()
{
    const struct {
        QString secao;
        QString lancamento;
        TTIpoSolvencia tipo;
    } secoes[] = {
        {u"informacoesSolvenciaOPer"_s, u"lancInformacoesSolvenciaOper"_s, TTIpoSolvencia::Operadora},
        {u"informacoesSolvenciaSegur"_s, u"lancInformacoesSolvenciaSegur"_s, TTIpoSolvencia::Seguradora},
    };
    for (const auto &d : secoes) {
        cadaFilhoPorNome(
            secao(d.secao),
            {{d.lancamento, em(ListSolvenciaLancInformacoes)},
             {u"participacaoCongenere"_s,
              em(ListSolvenciaParticipacaoCogenere, [&](TSolvenciaParticipacaoCogenere &p) { p.Tipo = d.tipo; })}});
    }
}

void TZQLeDIOPSFinanceiro::LerIntercambio()
{
    // Each section name is paired with the kind its rows receive, and the last argument tells the
    // shared helper which field to write it to. A new kind of section needs only another pair.
    cadaSecaoDoTipo({std::pair{u"intercambioAReceber"_s, TTipoIntercambio::IntercambioAReceber},
                     std::pair{u"intercambioAPagar"_s, TTipoIntercambio::IntercambioAPagar}},
                    ListIntercambio,
                    &TIntercambio::TipoIntercambio);
}

void TZQLeDIOPSFinanceiro::LerCorresponsabilidade()
{
    cadaSecaoDoTipo(
        {std::pair{u"corresponsabilidadeAssumida"_s, TTipoCorresponsabilidade::CorresponsabilidadeAssumida},
         std::pair{u"corresponsabilidadeTransferida"_s, TTipoCorresponsabilidade::CorresponsabilidadeTransferida}},
        ListCorresponsabilidade,
        &TCorresponsabilidade::TTipoCorresponsabilidade);
}

// At most one entry is made, from the first child alone. A missing or empty section adds nothing.
void TZQLeDIOPSFinanceiro::LerSegregacao()
{
    const auto s = elemento(u"segProvEventosSinistrosLiq"_s);
    if (!s || s->Filhos().empty())
        return;
    // This is a reference into the tree held by s, so s has to stay alive until the entry is
    // complete.
    const TKVXMLNode &primeiro = *s->Filhos().front();
    acrescentar(ListSegregacao, primeiro, [&](TSegregacao &seg) {
        // Only the name ending in Liq60, with the current prefix and ignoring case, selects the 60
        // kind; every other name falls to the 30 kind.
        seg.TipoSinistro = primeiro.Nome().trimmed().compare(m_prefixo + u"ProvEventosSinistrosLiq60"_s,
                                                             Qt::CaseInsensitive) == 0
                               ? TTipoSinistro::ProvEventoSinistrosLiq60
                               : TTipoSinistro::ProvEventoSinistrosLiq30;
    });
}

void TZQLeDIOPSFinanceiro::LerContratoEstipulado()
{
    cadaFilho(secao(u"contratosEstipulados"_s), ListContratoEstipulado);
}

// Sorts the entries by their tipo child: "H" goes to the hospital list, "O" to the dental one, and
// other values are left out. The comparison is exact, so a lowercase letter or a surrounding space
// does not match.
void TZQLeDIOPSFinanceiro::LerCoberturaAssistecial()
{
    // Dental entries written in the hospital form, summed into the dental form below.
    TLista<TCoberturaAssistencialHospitalar> odontologicasNaFormaHospitalar;
    // Lower-cased once so that the search below ignores case. The name is cut before its ending,
    // so one test finds valorOdontologicoRP as well as the RC, RE and IE forms.
    const QString odontologico = (m_prefixo + u"valorodontologico"_s).toLower();
    cadaFilhoDe(secao(u"CoberturaAssistencial"_s), [&](const TKVXMLNode &entrada) {
        for (const auto &filho : entrada.Filhos()) {
            if (!e(*filho, u"tipo"_s))
                continue;
            if (filho->Texto() == u"H") {
                acrescentar(ListCoberturaAssistencialHospitalar, entrada);
            } else if (filho->Texto() == u"O") {
                // A single child with a dental amount is enough to treat the entry as dental form;
                // without one its amounts are looked for under the hospital names.
                const bool formaOdontologica = std::any_of(
                    entrada.Filhos().begin(), entrada.Filhos().end(), [&](const auto &f) {
                        return f->Nome().toLower().contains(odontologico);
                    });
                if (formaOdontologica)
                    acrescentar(ListCoberturaAssistencialOdontologica, entrada);
                else
                    acrescentar(odontologicasNaFormaHospitalar, entrada);
            }
        }
    });
    // Runs after the whole section has been read, so converted entries follow those that were
    // already in the dental form, whatever their order in the file.
    for (const auto &h : odontologicasNaFormaHospitalar) {
        auto o = std::make_unique<TCoberturaAssistencialOdontologica>();
        o->Plano = h->Plano;
        o->Cobertura = h->Cobertura;
        o->Tipo = h->Tipo;
        // Consultation, exam, therapy, admission, attendance and expense amounts with the same
        // ending are added up. With 100 in ValorConsultaRC, 50 in ValorExameRC and zero in the
        // rest, valorOdontologicoRC becomes 150. Mind the first letter of each field, as the
        // capitals vary from one ending to another.
        o->valorOdontologicoRC = h->ValorConsultaRC + h->ValorExameRC + h->valorTerapiaRC + h->ValorInternRC +
                                 h->ValorAtendimentoRC + h->valorDespesasRC;
        o->valorOdontologicoRP = h->ValorConsultaRP + h->ValorExameRP + h->ValorTerapiaRP + h->ValorInternRP +
                                 h->ValorAtendimentoRP + h->valorDespesasRP;
        o->valorOdontologicoRE = h->ValorConsultaRE + h->valorExameRE + h->ValorTerapiaRE + h->valorInternRE +
                                 h->ValorAtendimentoRE + h->valorDespesasRE;
        o->valorOdontologicoIE = h->ValorConsultaIE + h->valorExameIE + h->ValorTerapiaIE + h->valorInternIE +
                                 h->ValorAtendimentoIE + h->valorDespesasIE;
        ListCoberturaAssistencialOdontologica.push_back(std::move(o));
    }
}

// Two separate sections are read in one call, each into its own list, because their rows have
// different classes.
void TZQLeDIOPSFinanceiro::LerIN20()
{
    cadaFilho(secao(u"contaTributoPassivo"_s), ListIN20);
    cadaFilho(secao(u"contaCorrenteCooperado"_s), ListLancContaCorrenteCooperado);
}

// Uses the same enum as LerIntercambio, so the kind alone does not tell an eventual balance from a
// regular one; only the list it sits in does.
void TZQLeDIOPSFinanceiro::LerIntercambioEventual()
{
    cadaSecaoDoTipo({std::pair{u"intercambioAReceberEventual"_s, TTipoIntercambio::IntercambioAReceber},
                     std::pair{u"intercambioAPagarEventual"_s, TTipoIntercambio::IntercambioAPagar}},
                    ListIntercambioEventual,
                    &TIntercambioEventual::TipoIntercambio);
}

void TZQLeDIOPSFinanceiro::LerHash()
{
    // The epilogue is read but not checked against the content.
    secao(u"epilogo"_s);
}

// No reader here uses a list filled by another. An exception stops the sequence, leaving the lists
// read so far filled and the later ones unread, so after a failure the object should not be taken
// as a complete filing.
void TZQLeDIOPSFinanceiro::LerTodos()
{
    LerBalancete();
    LerAtivoVinculado();
    LerFluxoCaixa();
    LerIdadeSaldo();
    LerLucrosPrejuizos();
    LerSolvencia();
    LerIntercambio();
    LerCorresponsabilidade();
    LerSegregacao();
    LerContratoEstipulado();
    LerCoberturaAssistecial();
    LerIN20();
    LerIntercambioEventual();
    LerHash();
}
