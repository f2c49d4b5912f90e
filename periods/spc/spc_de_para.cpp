/*
 * Maintains the de_para table, which pairs SPC accounts with ANS accounts and keeps a description
 * of each. No rows are cached here: reads and writes go straight to the database. Gravar does not
 * repeat the checks of Verificar, so Verificar has to be called before it. SubstituirPeloModelo
 * refills the table from the standard list, taking the ANS descriptions for the current quarter.
 */
#include "periods/spc/spc_de_para.h"

#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "periods/spc/de_para_modelo.h"

using namespace Qt::StringLiterals;

namespace SPCDePara {

namespace {

bool existeContaSPC(const QString &contaSPC)
{
    TKVQueryPtr q = KVData::CreateQuery(u"select id_conta_spc from de_para where id_conta_spc = :pid_conta_spc"_s);
    q->SetParam(u"pid_conta_spc"_s, contaSPC);
    q->Open(u"procurar a conta SPC"_s);
    return !q->Eof();
}

// Takes the key from the caller and opens no transaction; Gravar and SubstituirPeloModelo each
// hold one around it.
void inserirComChave(qint64 chave,
                     const QString &contaSPC,
                     const QString &contaANS,
                     const QString &descricaoSPC,
                     const QString &descricaoANS)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"insert into De_Para(de_paraid, id_conta_spc, id_conta_ans, descricao_spc, descricao_ans) "
        u"values(:pde_paraid, :pid_conta_spc, :pid_conta_ans, :pdescricao_spc, :pdescricao_ans)"_s);
    q->SetParam(u"pde_paraid"_s, chave);
    q->SetParam(u"pid_conta_spc"_s, contaSPC);
    q->SetParam(u"pid_conta_ans"_s, contaANS);
    q->SetParam(u"pdescricao_spc"_s, descricaoSPC);
    q->SetParam(u"pdescricao_ans"_s, descricaoANS);
    q->ExecSQL(u"incluir a conta SPC "_s + contaSPC);
}

} // namespace

QList<TDeParaLinha> Linhas()
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select id_conta_spc, id_conta_ans, descricao_spc, descricao_ans from de_para order by de_paraid"_s,
        true,
        u"ler a tabela De-Para"_s);
    QList<TDeParaLinha> out;
    // Fields are filled by position, so the select's column order and TDeParaLinha have to change
    // together.
    for (; !q->Eof(); q->Next())
        out.append({q->FieldValue(0).toString(),
                    q->FieldValue(1).toString(),
                    q->FieldValue(2).toString(),
                    q->FieldValue(3).toString()});
    return out;
}

// Looks up the ANS description for the current quarter and stores it with the row, whereas Gravar
// stores the description it is given.
void InserirDePara(const QString &contaSPC, const QString &contaANS, const QString &descricaoSPC)
{
    inserirComChave(KVData::GetNextId(u"De_Para"_s, u"De_ParaID"_s),
                    contaSPC,
                    contaANS,
                    descricaoSPC,
                    TPlanoContaEstruturaDAL().GetDescricaoContaPadrao(contaANS, QuadroValor::TrimestreAtual()));
}

void CarregarDeParaModelo()
{
    // Adds without checking for accounts already there, which is why SubstituirPeloModelo empties
    // the table first.
    for (const TDeParaModelo &l : DeParaModelo::Linhas())
        InserirDePara(l.ContaSPC, l.ContaANS, l.DescricaoSPC);
}

void SubstituirPeloModelo()
{
    // Delete and inserts share one transaction, so the emptied table is not committed if a row of
    // the model fails.
    TKVTransaction tx;
    KVData::CreateQuery(u"delete from de_para"_s)->ExecSQL(u"excluir a tabela De-Para"_s);
    CarregarDeParaModelo();
    tx.Commit();
}

QString DescricaoANS(const QString &contaANS)
{
    const QString conta = contaANS.trimmed();
    if (conta.isEmpty())
        return QString();
    TKVQueryPtr q = KVData::CreateQuery(
        u"select descricao from PlanoContaEstrutura where PlanoContaID = :pPlanoContaID "
        u"and left(id_conta, 4) = :pconta order by id_conta"_s);
    q->SetParam(u"pPlanoContaID"_s, TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(QuadroValor::TrimestreAtual()));
    // Both sides are cut to four characters and the first account in order wins: 12345 searches
    // for 1234. A shorter code such as 12 matches only an account that is exactly 12.
    q->SetParam(u"pconta"_s, conta.left(4));
    q->Open(u"procurar a conta ANS no plano de contas"_s);
    // An empty result, carried in the row, is what Verificar takes as an invalid ANS account.
    return q->Eof() ? QString() : q->FieldValue(0).toString();
}

QString Verificar(const TDeParaLinha &linha, bool novo)
{
    const QString spc = linha.ContaSPC.trimmed();
    // A duplicate is reported alone, the other errors together. An edit skips this test, as its
    // account is already in the table.
    if (novo && !spc.isEmpty() && existeContaSPC(spc))
        return u"O Código da Conta SPC \""_s + spc + u"\" já existe."_s;
    QStringList erros;
    if (spc.isEmpty())
        erros << u"O Código da Conta SPC não foi informado."_s;
    if (linha.DescricaoSPC.trimmed().isEmpty())
        erros << u"A descrição da Conta SPC não foi informado."_s;
    if (!linha.ContaANS.trimmed().isEmpty() && linha.DescricaoANS.trimmed().isEmpty())
        erros << u"A Conta ANS informada não é válida."_s;
    return erros.join(u"\r\n"_s);
}

void Gravar(const TDeParaLinha &linha, bool novo)
{
    TKVTransaction tx;
    if (novo) {
        inserirComChave(KVData::GetNextId(u"De_Para"_s, u"De_ParaID"_s),
                        linha.ContaSPC.trimmed(),
                        linha.ContaANS.trimmed(),
                        linha.DescricaoSPC,
                        linha.DescricaoANS);
    } else {
        // The SPC account is the search key here, so an edit cannot change it; de_paraid stays
        // too, and with it the row's place in Linhas.
        TKVQueryPtr q = KVData::CreateQuery(u"update de_para set id_conta_ans = :pid_conta_ans, descricao_spc = "
                                            u":pdescricao_spc, descricao_ans = :pdescricao_ans where id_conta_spc = "
                                            u":pid_conta_spc"_s);
        q->SetParam(u"pid_conta_spc"_s, linha.ContaSPC.trimmed());
        q->SetParam(u"pid_conta_ans"_s, linha.ContaANS.trimmed());
        q->SetParam(u"pdescricao_spc"_s, linha.DescricaoSPC);
        q->SetParam(u"pdescricao_ans"_s, linha.DescricaoANS);
        q->ExecSQL(u"alterar a conta SPC "_s + linha.ContaSPC);
    }
    tx.Commit();
}

void Excluir(const QString &contaSPC)
{
    TKVTransaction tx;
    TKVQueryPtr q = KVData::CreateQuery(u"delete from de_para where id_conta_spc = :pid_conta_spc"_s);
    q->SetParam(u"pid_conta_spc"_s, contaSPC);
    q->ExecSQL(u"excluir a conta SPC "_s + contaSPC);
    tx.Commit();
}

QString PerguntaExcluir(const TDeParaLinha &linha)
{
    return u"Deseja excluir a Conta SPC x ANS ?\r\n\r\nConta SPC: "_s + linha.ContaSPC + u"\r\n"_s + u"Conta ANS: "_s +
           linha.ContaANS + u"\r\n"_s + u"Descrição: "_s + linha.DescricaoSPC;
}

// Verificar lets several SPC accounts share an ANS account; the first in list order is returned,
// and -1 when none matches.
int Localizar(const QList<TDeParaLinha> &linhas, const QString &contaANS)
{
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).ContaANS == contaANS)
            return i;
    return -1;
}

QString MsgNaoEncontrada(const QString &contaANS)
{
    return u"Conta ANS \""_s + contaANS + u"\" não foi encontrada !"_s;
}

// Expects bare digits: 12345 gives 1.2.3.4.5 and 1234567890123 gives 1.2.3.4.56.78.90.123.
QString FormatarContaSPC(const QString &conta)
{
    static const QString mascara = u"#.#.#.#.##.##.##.###"_s;
    QString out;
    int d = 0;
    for (const QChar c : mascara) {
        // Tested before a dot is added too, so a short account does not end in one.
        if (d >= conta.size())
            break;
        if (c == u'#')
            out += conta.at(d++);
        else
            out += c;
    }
    // Characters beyond the mask's 13 places follow without a dot, so nothing is cut off.
    return out + conta.mid(d);
}

} // namespace SPCDePara
