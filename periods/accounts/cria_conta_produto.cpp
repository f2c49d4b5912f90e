/*
 * Expands the quarter's 9-digit product accounts into 9-, 10-, 11- and 13-digit rows, one set for
 * each combination of the chosen digits. The choices travel in TEscolhaContaProduto: Carregar
 * reads them from the operator's opcao row, Verificar checks them, and TCriaContaProduto receives
 * a copy. Executar runs Criar under a progress window, recalculates the balances and then writes
 * the choices back with Salvar. Criar does not validate the choices itself, so Verificar should
 * have returned an empty text before the run.
 */
#include "periods/accounts/cria_conta_produto.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "periods/accounts/conta_balancete_regras.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/conta_produto_entity.h"
#include "periods/balance/foltra_ui.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

#include <QScopeGuard>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The SQL form of the product groups, used by the update of descriptions; the reading of the
// source accounts filters with EGrupoProduto instead, so a change of groups must reach both.
const QString kGruposProduto = u"left(id_conta, 3) in ('311', '411', '412', '413')"_s;

// These five helpers name the opcao columns for both Carregar and Salvar. The names go straight
// into the text of the update, so their argument must come from the fixed digit lists below.
QString colunaDigito9(const QString &d) { return u"D9_"_s + d; }
QString colunaDescricao9(const QString &d) { return u"D9_DESC"_s + d; }
QString colunaDigito10(const QString &d) { return u"D10_"_s + d; }
QString colunaDigito11(const QString &d) { return u"D11_"_s + d; }
QString colunaDigito12e13(const QString &d) { return u"D1213_"_s + d; }

// The text after the first "-" of the entry that carries the digits.
QString descricaoDoItem(const QStringList &itens, const QString &digitos)
{
    // The first matching entry wins. For digits 04, "04 - Texto" gives "Texto"; an entry without a
    // dash, or no matching entry, gives an empty description.
    for (const QString &item : itens)
        if (item.trimmed().startsWith(digitos)) {
            const qsizetype traco = item.indexOf(u'-');
            return traco < 0 ? QString() : item.mid(traco + 1).trimmed();
        }
    return QString();
}

QStringList marcados(const QMap<QString, bool> &digitos, const QStringList &ordem)
{
    // The result follows ordem, not the map, and a digit missing from the map counts as unchecked
    // because value returns false for it.
    QStringList out;
    for (const QString &d : ordem)
        if (digitos.value(d))
            out << d;
    return out;
}

} // namespace

QStringList TEscolhaContaProduto::Digitos9()
{
    QStringList d;
    for (int i = 0; i <= 9; ++i)
        d << QString::number(i);
    return d;
}
QStringList TEscolhaContaProduto::Digitos10() { return {u"1"_s, u"2"_s}; }
QStringList TEscolhaContaProduto::Digitos11() { return {u"1"_s, u"3"_s, u"4"_s}; }
QStringList TEscolhaContaProduto::Digitos12e13()
{
    QStringList d;
    // The zero padding gives "01" to "12", so this part fills exactly two positions of the
    // 13-digit account and matches the column names.
    for (int i = 1; i <= 12; ++i)
        d << QString::number(i).rightJustified(2, u'0');
    return d;
}

TEscolhaContaProduto TEscolhaContaProduto::Vazia()
{
    TEscolhaContaProduto e;
    for (const QString &d : Digitos9()) {
        e.Digito9[d] = false;
        e.Descricao9[d] = QString();
    }
    for (const QString &d : Digitos10())
        e.Digito10[d] = false;
    for (const QString &d : Digitos11())
        e.Digito11[d] = false;
    for (const QString &d : Digitos12e13())
        e.Digito12e13[d] = false;
    return e;
}

TEscolhaContaProduto TEscolhaContaProduto::Carregar()
{
    const QString operadora = QuadroValor::OperadoraAtual();
    // A lambda because the row is read twice when it has to be created first. Ordering by opcaoid
    // makes the current row the one with the lowest id, the same row Salvar updates.
    auto ler = [&operadora] {
        TKVQueryPtr q = KVData::CreateQuery(
            u"select * from opcao where id_operadora = :pid_operadora order by opcaoid"_s);
        q->SetParam(u"pid_operadora"_s, operadora);
        q->Open(u"ler as opções de contas de produto"_s);
        return q;
    };
    TKVQueryPtr q = ler();
    if (q->Eof()) {
        // The insertion commits in its own transaction before the second read, so the new row
        // stays even if the user later gives up the creation.
        TKVTransaction tx;
        TKVQueryPtr ins = KVData::CreateQuery(
            u"insert into opcao (opcaoid, id_operadora, id_trimestre) values (:popcaoid, :pid_operadora, :pid_trimestre)"_s);
        ins->SetParam(u"popcaoid"_s, KVData::GetNextId(u"opcao"_s, u"opcaoid"_s));
        ins->SetParam(u"pid_operadora"_s, operadora);
        ins->SetParam(u"pid_trimestre"_s, QuadroValor::TrimestreAtual());
        ins->ExecSQL(u"criar as opções da operadora"_s);
        tx.Commit();
        q = ler();
    }
    // Captures q by reference, so it reads the row of the second query when one was needed.
    // Anything other than "S", an empty column included, counts as unchecked.
    auto marcado = [&q](const QString &coluna) { return q->FieldByName(coluna).toString().trimmed() == u"S"_s; };
    TEscolhaContaProduto e = Vazia();
    for (const QString &d : Digitos9()) {
        e.Digito9[d] = marcado(colunaDigito9(d));
        e.Descricao9[d] = q->FieldByName(colunaDescricao9(d)).toString();
    }
    for (const QString &d : Digitos10())
        e.Digito10[d] = marcado(colunaDigito10(d));
    for (const QString &d : Digitos11())
        e.Digito11[d] = marcado(colunaDigito11(d));
    for (const QString &d : Digitos12e13())
        e.Digito12e13[d] = marcado(colunaDigito12e13(d));
    return e;
}

void TEscolhaContaProduto::Salvar() const
{
    QStringList sets;
    // One list of column and value pairs drives both the set clause and the binding, so the two
    // can't drift apart. It holds 37 pairs: 20 for the ninth digit and its descriptions, 2 for the
    // tenth, 3 for the eleventh and 12 for the last two.
    QList<std::pair<QString, QVariant>> valores;
    auto sn = [](bool b) { return b ? u"S"_s : u"N"_s; };
    for (const QString &d : Digitos9()) {
        valores.append({colunaDigito9(d), sn(Digito9.value(d))});
        valores.append({colunaDescricao9(d), Descricao9.value(d)});
    }
    for (const QString &d : Digitos10())
        valores.append({colunaDigito10(d), sn(Digito10.value(d))});
    for (const QString &d : Digitos11())
        valores.append({colunaDigito11(d), sn(Digito11.value(d))});
    for (const QString &d : Digitos12e13())
        valores.append({colunaDigito12e13(d), sn(Digito12e13.value(d))});
    for (const auto &[coluna, valor] : valores)
        sets << coluna + u" = :p"_s + coluna;
    TKVTransaction tx;
    // The operator's first row, the one Carregar reads.
    TKVQueryPtr q = KVData::CreateQuery(u"update opcao set "_s + sets.join(u", "_s) +
                                        u" where opcaoid = (select min(opcaoid) from opcao where id_operadora = "
                                        u":pid_operadora)"_s);
    // The names match the ":p" + column placeholders written above; the column for ninth digit 0
    // is bound as pD9_0. If the operator has no row, min(opcaoid) is null and nothing is updated,
    // so Carregar must have created the row.
    for (const auto &[coluna, valor] : valores)
        q->SetParam(u"p"_s + coluna, valor);
    q->SetParam(u"pid_operadora"_s, QuadroValor::OperadoraAtual());
    q->ExecSQL(u"gravar as opções de contas de produto"_s);
    tx.Commit();
}

QString TEscolhaContaProduto::Verificar() const
{
    const QString quebra = u"\r\n"_s;
    QString erros;
    // A description made only of spaces counts as missing. Having no ninth digit checked is no
    // error, because Criar then falls back to 0; the other positions have no such fallback and
    // need at least one choice.
    for (const QString &d : Digitos9())
        if (Digito9.value(d) && QString(Descricao9.value(d)).remove(u' ').isEmpty())
            erros += u"Informe a descrição para o digíto 9/"_s + d + quebra;
    if (marcados(Digito10, Digitos10()).isEmpty())
        erros += u"Marque ao menos uma opção para o dígito 10."_s + quebra;
    if (marcados(Digito11, Digitos11()).isEmpty())
        erros += u"Marque ao menos uma opção para o dígito 11."_s + quebra;
    if (marcados(Digito12e13, Digitos12e13()).isEmpty())
        erros += u"Marque ao menos uma opção para os dígitos 12 e 13."_s + quebra;
    return erros.isEmpty() ? QString() : u"Foram identificados erros, por favor corrija: \r\n\r\n"_s + erros;
}

int TCriaContaProduto::Criar()
{
    const QString operadora = QuadroValor::OperadoraAtual(), trimestre = QuadroValor::TrimestreAtual();
    QStringList itens10, itens11, itens1213;
    TContaProduto::ObterDescricao10Digitos(itens10);
    TContaProduto::ObterDescricao11Digitos(trimestre, itens11);
    TContaProduto::ObterDescricao12e13Digitos(itens1213);

    TKVTransaction tx;
    const QStringList nonos = marcados(m_escolha.Digito9, TEscolhaContaProduto::Digitos9());
    // Accounts the quarter already has keep their row during the insertions, so this update is
    // what carries the description chosen for digit 0 to them.
    if (m_escolha.Digito9.value(u"0"_s)) {
        TKVQueryPtr q = TBalanceteDAL::Consulta(u"update balancete set descricao = :pdescricao where id_operadora = "
                                                u":pid_operadora and id_trimestre = :pid_trimestre and "
                                                u"char_length(id_conta) = 9 and "_s +
                                                    kGruposProduto,
                                                operadora,
                                                trimestre);
        q->SetParam(u"pdescricao"_s, m_escolha.Descricao9.value(u"0"_s));
        q->ExecSQL(u"descrever as contas de 9 dígitos dos produtos"_s);
    }
    ContaBalanceteRegras::TContasExistentes existentes;
    // The sources are copied out before the first insertion, so the 9-digit rows this run adds
    // don't become sources themselves. The id is trimmed first, as trailing blanks would make the
    // length test fail.
    QStringList origens, descricoes;
    {
        TKVQueryPtr q = TBalanceteDAL::Consulta(u"select id_conta, descricao from balancete where id_operadora = "
                                                u":pid_operadora and id_trimestre = :pid_trimestre order by id_conta"_s,
                                                operadora,
                                                trimestre);
        q->Open(u"ler as contas do balancete"_s);
        for (; !q->Eof(); q->Next()) {
            const QString conta = q->FieldValue(0).toString().trimmed();
            if (conta.size() == 9 && ContaBalanceteRegras::EGrupoProduto(conta)) {
                origens << conta;
                descricoes << q->FieldValue(1).toString();
            }
        }
    }
    auto inserir = [&existentes](const QString &conta, const QString &descricao) {
        existentes.Inserir(conta, descricao);
    };
    // With no ninth digit chosen the rows are built under 0, and the 9-digit row takes the
    // description of its source account rather than one from the choices.
    const QStringList digitos9 = nonos.isEmpty() ? QStringList{u"0"_s} : nonos;
    const QStringList d10 = marcados(m_escolha.Digito10, TEscolhaContaProduto::Digitos10());
    const QStringList d11 = marcados(m_escolha.Digito11, TEscolhaContaProduto::Digitos11());
    const QStringList d1213 = marcados(m_escolha.Digito12e13, TEscolhaContaProduto::Digitos12e13());
    TSubjectInfo &info = SubjectInfo();
    info.Max = int(origens.size());
    for (int i = 0; i < origens.size(); ++i) {
        // The source's own ninth digit is dropped. Sources 411111110 and 411111111 therefore share
        // the prefix 41111111 and ask for the same accounts, which existentes has to recognise as
        // already present.
        const QString p = origens.at(i).left(8);
        for (const QString &a : digitos9)
            for (const QString &b : d10)
                for (const QString &c : d11)
                    for (const QString &dd : d1213) {
                        // Prefix 41111111 with 1, 2, 3 and 04 gives 4111111112304, whose rows are
                        // 411111111, 4111111112, 41111111123 and the full account; there is no
                        // 12-digit row. The shorter prefixes come round again for each value of
                        // the inner loops, so the insertion has to tolerate repeats.
                        const QString conta = p + a + b + c + dd;
                        // clang-format off
                        inserir(conta.left(9),
                                nonos.isEmpty() ? descricoes.at(i) : m_escolha.Descricao9.value(a).trimmed());
                        inserir(conta.left(10), descricaoDoItem(itens10, b));
                        inserir(conta.left(11), descricaoDoItem(itens11, c));
                        inserir(conta, descricaoDoItem(itens1213, dd));
                        // clang-format on
                    }
        info.Position = i + 1;
        NotifyObservers();
    }
    tx.Commit();
    // Counts the source accounts, not the rows inserted, so it can be above zero even when every
    // account already existed.
    return int(origens.size());
}

bool TCriaContaProduto::Executar()
{
    if (!TFOLTRAUI::RestaurarContasExcluidas(true))
        return false;
    int origens = 0;
    try {
        std::unique_ptr<IObserver> janela = TFOLTRAUI::NovaJanelaProgresso(
            {u"Criar contas de Produtos"_s, u"Criando Contas"_s});
        if (janela)
            AddObserver(janela.get());
        // Destroyed before janela because it is declared after it, so the observer is removed
        // while the window still exists, also when Criar throws.
        const auto sair = qScopeGuard([this, &janela] {
            if (janela)
                DeleteObserver(janela.get());
        });
        origens = Criar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return false;
    }
    // With no source accounts Criar inserted nothing, so there is nothing to recalculate.
    if (origens > 0)
        TFOLTRAUI::RecalcularSaldo(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual());
    // The accounts are already committed here. A failure to save the choices returns false and
    // skips the closing message, but it does not undo the creation.
    try {
        m_escolha.Salvar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return false;
    }
    KVWindows::MessageBox(
        u"Criação das contas de Produtos foi concluído com sucesso !"_s, u"Concluído"_s, KVMsg::IconInformation);
    return true;
}
