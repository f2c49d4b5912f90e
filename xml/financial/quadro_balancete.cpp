#include "xml/financial/quadro_balancete.h"

#include "xml/financial/formato_xml.h"
#include "xml/financial/quadro_escrita.h"
#include "xml/writer/etapa_paralela.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace GerarXmlQuadro {

namespace {

// One account of the trial balance as read, for the thread that writes it.
struct TConta {
    QString conta, saldoAnterior, debito, credito, saldoFinal, descricao;
};

// Accounts read and not yet written at most (a few hundred kilobytes).
constexpr qsizetype kContasEsperando = 1024;
// Accounts handed to the writing thread at a time: one hand-over per account would wake
// that thread (a system call and a switch) for every row.
constexpr qsizetype kContasPorLote = 64;
using TLote = std::vector<TConta>;

// One reading in code order for every group: the groups are ranges of the first
// character, in that order, so each account comes under its group as the groups' own
// readings one after the other gave it. The engine reads the range of codes of the
// groups; the first character is tested by the writing.
TKVQueryPtr ler(const TEscrita &escrita)
{
    const auto &grupos = TFOLTRAXMLLib::GruposBalancete;
    return escrita.Abrir(
        u"select id_conta, saldo_anterior, debito, credito, saldo_final, descricao from balancete where "
        u"id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and "_s +
            TFOLTRAXMLLib::GrupoContasFaixaCondicao() + u" order by id_conta"_s,
        u"ler o balancete do trimestre"_s,
        TFOLTRAXMLLib::GrupoContasFaixaParametros(std::begin(grupos)->Ini, std::prev(std::end(grupos))->Fim));
}

// The account as its row gives it, the columns looked up once per reading.
class TLeitor {
public:
    explicit TLeitor(const TKVQuery &q)
        : m_q(q), m_idConta(q.FieldIndexOrRaise(u"id_conta"_s)),
          m_saldoAnterior(q.FieldIndexOrRaise(u"saldo_anterior"_s)), m_debito(q.FieldIndexOrRaise(u"debito"_s)),
          m_credito(q.FieldIndexOrRaise(u"credito"_s)), m_saldoFinal(q.FieldIndexOrRaise(u"saldo_final"_s)),
          m_descricao(q.FieldIndexOrRaise(u"descricao"_s))
    {
    }
    TConta Conta() const
    {
        using GerarXmlQuadro::TextoEm;
        return {TextoEm(m_q, m_idConta),
                TextoEm(m_q, m_saldoAnterior),
                TextoEm(m_q, m_debito),
                TextoEm(m_q, m_credito),
                TextoEm(m_q, m_saldoFinal),
                TextoEm(m_q, m_descricao)};
    }

private:
    const TKVQuery &m_q;
    int m_idConta, m_saldoAnterior, m_debito, m_credito, m_saldoFinal, m_descricao;
};

// The entry of an account under its group, the element names made once per run, not
// once per row.
class TEscritor {
public:
    explicit TEscritor(TEscrita &escrita)
        : m_xml(escrita.Xml()), m_tagConta(escrita.Tag(u"conta"_s)), m_tagSaldoInicial(escrita.Tag(u"saldoInicial"_s)),
          m_tagDebitos(escrita.Tag(u"debitos"_s)), m_tagCreditos(escrita.Tag(u"creditos"_s)),
          m_tagSaldoFinal(escrita.Tag(u"saldoFinal"_s)), m_tagDescricao(escrita.Tag(u"descricao"_s)),
          m_tagBalancete(escrita.Tag(u"balancete"_s))
    {
        for (const auto &g : TFOLTRAXMLLib::GruposBalancete)
            m_entradas << escrita.Tag(QString::fromUtf16(g.Nome));
    }

    void Escrever(const TConta &c)
    {
        const auto &grupos = TFOLTRAXMLLib::GruposBalancete;
        const qsizetype grupo = std::find_if(std::begin(grupos),
                                             std::end(grupos),
                                             [&](const auto &g) {
                                                 return !c.conta.isEmpty() && c.conta.front() >= QChar(g.Ini) &&
                                                        c.conta.front() <= QChar(g.Fim);
                                             }) -
                                std::begin(grupos);
        // A code next to the groups' range that is none of theirs.
        if (grupo >= m_entradas.size())
            return;
        m_xml.AddNode(m_entradas[grupo]);
        m_xml.AddText(m_tagConta, FormatoXml::TextoASCII(c.conta));
        m_xml.AddNumber(m_tagSaldoInicial, FormatoXml::FormatarValor(c.saldoAnterior));
        m_xml.AddNumber(m_tagDebitos, FormatoXml::FormatarValor(c.debito));
        m_xml.AddNumber(m_tagCreditos, FormatoXml::FormatarValor(c.credito));
        m_xml.AddNumber(m_tagSaldoFinal, FormatoXml::FormatarValor(c.saldoFinal));
        if (c.conta.size() > 9)
            m_xml.AddText(m_tagDescricao, FormatoXml::TextoASCII(c.descricao.left(80)));
        m_xml.LevelUpNode(m_tagBalancete);
    }

private:
    TXMLGenerator &m_xml;
    QStringList m_entradas;
    const QString m_tagConta, m_tagSaldoInicial, m_tagDebitos, m_tagCreditos, m_tagSaldoFinal, m_tagDescricao,
        m_tagBalancete;
};

} // namespace

void Balancete(TEscrita &escrita)
{
    escrita.Entrada(u"balancete"_s);
    TKVQueryPtr q = ler(escrita);
    const TLeitor leitor(*q);
    TEscritor escritor(escrita);
    // The accounts are read here and written on a thread of their own, in the order
    // read: the engine's reading and the writing go on side by side. The writer is the
    // other thread's alone until the writing has ended; what was written so far goes
    // out first, so that a reader of the pieces (the schema check) gets the document's
    // head from this thread.
    escrita.Xml().Despejar();
    TEtapaParalela<TLote> paralela(kContasEsperando, [&](std::deque<TLote> &lotes) {
        for (const TLote &lote : lotes)
            for (const TConta &c : lote)
                escritor.Escrever(c);
    });
    TLote lote;
    lote.reserve(kContasPorLote);
    // False once the writing has ended (a failure of its own): nothing more is read then.
    const auto entregar = [&] {
        if (lote.empty())
            return true;
        const qsizetype contas = qsizetype(lote.size());
        const bool aceito = paralela.Acrescentar(std::exchange(lote, {}), contas);
        lote.reserve(kContasPorLote);
        return aceito;
    };
    try {
        int linhas = 0;
        for (; !q->Eof(); q->Next()) {
            lote.push_back(leitor.Conta());
            if (qsizetype(lote.size()) == kContasPorLote && !entregar())
                break;
            if (++linhas % 100 == 0)
                escrita.Avisar();
        }
        entregar();
    } catch (...) {
        // The accounts read before a failure of the reading are written first, as one
        // thread would have done; a failure among them is the one to tell.
        entregar();
        paralela.Concluir();
        throw;
    }
    paralela.Concluir();
}

} // namespace GerarXmlQuadro
