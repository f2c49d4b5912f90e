// The ageing quadro against the trial balance: every row of the quarter's block is one
// comparison of a summary cell with the accounts that make it up.
#include "validation/financial/valida_idade_saldo.h"

#include "entities/quadros/idade_saldo_ativo_base_entity.h"
#include "entities/quadros/idade_saldo_ativo_in24_base_entity.h"
#include "entities/quadros/idade_saldo_passivo_base_entity.h"
#include "entities/quadros/idade_saldo_passivo_in24_base_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/system/kv_exception.h"
#include "periods/balance/balancete_entity.h"
#include "validation/financial/valida_idade_saldo_linhas.h"

namespace {

// Compares cells of the ageing tables with sums of trial-balance accounts. ValidarIdadeSaldo picks
// the comparison rows of the quarter and sends each to the plain or the signed comparator. Both
// comparators get their cell from celulaIdadeSaldo, which resolves side and column to a table and
// looks the row up in m_tabelas, filled by tabelaLida at the first use of each table. They then
// add up the accounts from m_contexto.Balancete and report a difference when the formatted texts
// are not the same.
const QString kQuebraIdadeSaldo = QStringLiteral("\r\n");

// The money columns of an ageing table: the only names a comparator puts into a statement.
QStringList colunasDeValor(const TKVTableDescription &d)
{
    // The order of this list matters: tabelaLida puts it in the select and reads the values back
    // by the same positions. A property without an explicit column name is stored under its own
    // name.
    QStringList out;
    for (const TKVPropertyDescription &p : d.Properties)
        if (p.Kind == TKVPropertyKind::Currency && p.IsColumn)
            out << (p.Column.isEmpty() ? p.Name : p.Column);
    return out;
}

// Returns the table name and fills colunas from the model of that same table, so the two have to
// be changed together. The side is matched without regard to case, and a text other than the two
// sides throws instead of falling back to one of them.
QString tabelaIdadeSaldo(const QString &lado, bool in24, QStringList &colunas)
{
    const bool ativo = lado.compare(QLatin1String("Ativo"), Qt::CaseInsensitive) == 0;
    if (!ativo && lado.compare(QLatin1String("Passivo"), Qt::CaseInsensitive) != 0)
        throw EKVError(QStringLiteral("Lado do quadro Idade de Saldos inválido: \"%1\".").arg(lado));
    if (ativo) {
        colunas = colunasDeValor(in24 ? TIdade_Saldo_Ativo_IN24Model::Description()
                                      : TIdade_Saldo_AtivoModel::Description());
        return in24 ? QStringLiteral("idade_saldo_ativo_IN24") : QStringLiteral("idade_saldo_ativo");
    }
    colunas = colunasDeValor(in24 ? TIdade_Saldo_Passivo_IN24Model::Description()
                                  : TIdade_Saldo_PassivoModel::Description());
    return in24 ? QStringLiteral("idade_saldo_passivo_IN24") : QStringLiteral("idade_saldo_passivo");
}

} // namespace

// An operator with no row for the quarter counts as not having a four-digit trial balance.
bool TValidaIdadeSaldo::BalanceteQuatroDigitos()
{
    TKVQueryPtr q = Consulta(QStringLiteral("select digito_balancete from operadora where "
                                            "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"));
    q->Open(QStringLiteral("ler os dígitos do balancete da operadora"));
    return !q->Eof() && q->FieldValue(0).toString().trimmed() == QLatin1String("4");
}

void TValidaIdadeSaldo::ValidarIdadeSaldo()
{
    // This flag is read from the operadora table and drives the warning and the choice of rows,
    // while the comparators look at m_contexto.DigitoBalancete for cutting codes and for severity.
    const bool quatroDigitos = BalanceteQuatroDigitos();
    if (quatroDigitos)
        AdicionarErro(
            QStringLiteral("Aviso"),
            QStringLiteral("Idade de Saldo"),
            QStringLiteral("O Quadro Idade de Saldos não será validado para Balancetes de 4 dígitos, preencha o "
                           "mesmo com atenção."));
    // The warning above does not end the check: the rows still selected for a four-digit trial
    // balance are compared. Assinada decides how a dash in an account code is read, so a row sent
    // to the wrong comparator would give another sum.
    for (const TLinhaIdadeSaldo *linha : LinhasIdadeSaldoDoTrimestre(m_contexto.IdTrimestre, quatroDigitos)) {
        const QString dias = QString::number(linha->Dias);
        if (linha->Assinada)
            CompararIdadeSaldoIN24(
                linha->ListaContas(), linha->NomeColuna(), linha->Lado(), linha->TextoMensagem(), dias);
        else
            CompararIdadeSaldo(linha->ListaContas(), linha->NomeColuna(), linha->Lado(), linha->TextoMensagem(), dias);
    }
}

TKVCurrency
TValidaIdadeSaldo::celulaIdadeSaldo(const QString &Coluna, const QString &Lado, bool in24, const QString &Dias)
{
    QStringList colunas;
    const QString tabela = tabelaIdadeSaldo(Lado, in24, colunas);
    // The column is matched against the money columns of the chosen table before it is used as a
    // lookup key.
    const QString coluna = QuadroValor::ColunaPermitida(Coluna, colunas, tabela);
    bool numero = false;
    const int dias = Dias.trimmed().toInt(&numero);
    if (!numero)
        throw EKVError(QStringLiteral("Linha do quadro Idade de Saldos inválida: \"%1\".").arg(Dias));
    // The reference points into m_tabelas, so it is used up here, before another table can be
    // inserted and move the entries.
    const TTabelaIdadeSaldo &linhas = tabelaLida(tabela, colunas);
    const auto linha = linhas.constFind(dias);
    return linha == linhas.constEnd() ? TKVCurrency() : linha->value(coluna);
}

// The cache key is the table name alone, without operator or quarter, so one instance must serve a
// single operator and quarter. Later changes to the table are not seen by an instance that has
// read it. A table without rows is cached too and is not queried again.
const TValidaIdadeSaldo::TTabelaIdadeSaldo &TValidaIdadeSaldo::tabelaLida(const QString &tabela,
                                                                          const QStringList &colunas)
{
    // One statement per table and run: every cell of the check is one of its rows.
    const auto lida = m_tabelas.constFind(tabela);
    if (lida != m_tabelas.constEnd())
        return *lida;
    TKVQueryPtr q = Consulta(QStringLiteral("select dias, ") + colunas.join(QStringLiteral(", ")) +
                             QStringLiteral(" from ") + tabela +
                             QStringLiteral(" where id_operadora = :pid_operadora and "
                                            "id_trimestre = :pid_trimestre"));
    q->Open(QStringLiteral("ler o quadro Idade de Saldos"));
    TTabelaIdadeSaldo linhas;
    for (; !q->Eof(); q->Next()) {
        const int dias = q->FieldValue(0).toInt();
        // A row repeated for the same days: the first one read counts, as a read of one row would.
        if (linhas.contains(dias))
            continue;
        QHash<QString, TKVCurrency> valores;
        // Field 0 is dias, hence the shift by one: the column at index 0 of colunas is field 1.
        for (int c = 0; c < colunas.size(); ++c)
            valores.insert(colunas.at(c), QuadroValor::FromField(q->FieldValue(c + 1)));
        linhas.insert(dias, valores);
    }
    return *m_tabelas.insert(tabela, std::move(linhas));
}

void TValidaIdadeSaldo::CompararIdadeSaldo(
    const QStringList &Contas, const QString &Coluna, const QString &Lado, const QString &Mensagem, const QString &Dias)
{
    m_contexto.Garantir();
    // From 200901 on the cell comes from the IN24 table of the side, before that from the older
    // one.
    const bool in24 = QuadroValor::TrimestreAtual() >= QLatin1String("200901");
    const TKVCurrency quadro = celulaIdadeSaldo(Coluna, Lado, in24, Dias);
    const bool quatroDigitos = m_contexto.DigitoBalancete == QLatin1String("4");

    QString minuendo;
    QStringList parcelas;
    // A dash in the first code makes it the minuend, kept at full length even with four digits;
    // later codes with a dash are left out. For "1234-", "12341", "12342" with balances 500.00,
    // 120.00 and 80.00 the result is 500.00 - (120.00 + 80.00) = 300.00.
    for (int i = 0; i < Contas.size(); ++i) {
        const QString &conta = Contas.at(i);
        if (conta.contains(QLatin1Char('-'))) {
            if (i == 0)
                minuendo = QString(conta).remove(QLatin1Char('-'));
            continue;
        }
        parcelas << (quatroDigitos ? conta.left(4) : conta);
    }
    TKVCurrency balancete = m_contexto.Balancete.SomaSaldoFinal(parcelas);
    if (!minuendo.isEmpty())
        balancete = m_contexto.Balancete.SaldoFinal(minuendo) - balancete;

    const QString textoQuadro = FormatarValor(quadro);
    const QString textoBalancete = FormatarValor(balancete);
    if (textoQuadro == textoBalancete)
        return;
    // Cutting to four digits can make neighbours equal, as 123411 and 123412 both become 1234. The
    // message names such a run once, but parcelas keeps the repeats when it goes to
    // SomaSaldoFinal.
    QStringList lista;
    for (const QString &conta : parcelas)
        if (lista.isEmpty() || lista.constLast() != conta)
            lista << conta;
    QString contas = lista.join(QStringLiteral(" + "));
    if (!minuendo.isEmpty())
        contas = minuendo + QStringLiteral(" - ") + contas;
    AdicionarErro(quatroDigitos ? QStringLiteral("Aviso") : QStringLiteral("Erro"),
                  QStringLiteral("Idade de Saldos"),
                  Mensagem + contas + kQuebraIdadeSaldo + QStringLiteral("Quadro Idade de Saldo = ") + textoQuadro +
                      QStringLiteral("  Balancete = ") + textoBalancete);
}

// Reads the IN24 table whatever the quarter and uses the codes at full length, even with a
// four-digit trial balance.
void TValidaIdadeSaldo::CompararIdadeSaldoIN24(
    const QStringList &Contas, const QString &Coluna, const QString &Lado, const QString &Mensagem, const QString &Dias)
{
    m_contexto.Garantir();
    const TKVCurrency quadro = celulaIdadeSaldo(Coluna, Lado, true, Dias);
    TKVCurrency balancete;
    // The dash is removed before the lookup and then decides the sign, at whatever position in the
    // list the code stands. Balances of 70.00 for "123411091" and 20.00 for "-123411092" give
    // 50.00.
    for (const QString &conta : Contas) {
        const TKVCurrency saldo = m_contexto.Balancete.SaldoFinal(QString(conta).remove(QLatin1Char('-')));
        if (conta.contains(QLatin1Char('-')))
            balancete -= saldo;
        else
            balancete += saldo;
    }
    const QString textoQuadro = FormatarValor(quadro);
    const QString textoBalancete = FormatarValor(balancete);
    if (textoQuadro == textoBalancete)
        return;
    // The account codes are not added to the text here, unlike in CompararIdadeSaldo, so Mensagem
    // has to name them itself.
    AdicionarErro(m_contexto.DigitoBalancete == QLatin1String("4") ? QStringLiteral("Aviso") : QStringLiteral("Erro"),
                  QStringLiteral("Idade Saldo"),
                  Mensagem + kQuebraIdadeSaldo + QStringLiteral("Quadro Idade Saldo = ") + textoQuadro +
                      QStringLiteral("  Balancete = ") + textoBalancete);
}
