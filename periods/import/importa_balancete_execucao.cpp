/*
 * Drives one import run of a trial balance as a fixed chain of passes over the same engine,
 * leaving at the first cancelled pass or at errors the run may not go past. The engine holds the
 * alert list, the chart notice and the left-out lines that are read between passes, so each
 * reading depends on the passes already run. A separate reader turns the rows of the work table
 * into display texts.
 */
#include "periods/import/importa_balancete_execucao.h"

#include "periods/creation/aviso_plano_ausente.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

using namespace Qt::StringLiterals;

namespace ImportaBalanceteExecucao {

void DizerLinhasDeixadasDeFora(const QStringList &linhas)
{
    if (linhas.isEmpty())
        return;
    constexpr int maximo = 25;
    QString texto = (linhas.size() == 1 ? u"Esta linha ficou de fora da importação:"_s
                                        : u"Estas %1 linhas ficaram de fora da importação:"_s.arg(linhas.size())) +
                    KVEnvironment::NewLine();
    // With 30 lines the box names the first 25 and its closing line says that 5 more exist.
    for (int i = 0; i < linhas.size() && i < maximo; ++i)
        texto += KVEnvironment::NewLine() + linhas.at(i);
    if (linhas.size() > maximo)
        texto += KVEnvironment::NewLine() +
                 u"... e mais %1 (todas estão na lista de erros da importação)."_s.arg(linhas.size() - maximo);
    KVWindows::MessageBox(texto, u"Linhas não importadas"_s, KVMsg::IconInformation);
}

TResultadoImportacao
Executar(TZQImportaBalancete &motor, bool doArquivo, const TMostrarErros &mostrarErros, TAvisoPlano avisoPlano)
{
    using R = TResultadoImportacao;
    // Only errors stop a run; a pass that found nothing but warnings goes on.
    const auto parar = [&](bool continuar) {
        // The callback is called even when continuar is false, so that the errors are shown, but
        // its answer then counts for nothing. Without a callback an error stops the run.
        if (!motor.AlertList().HasError())
            return false;
        return !(mostrarErros && mostrarErros(continuar) && continuar);
    };
    if (!(doArquivo ? motor.Passo1() : motor.CarregarBalanceteTMPComBalancete()))
        return R::Cancelada;
    if (doArquivo && parar(false))
        return R::ParouEmAlertas;
    if (!motor.AvisoPlano().isEmpty() && avisoPlano == TAvisoPlano::NaCaixa)
        AvisoPlanoAusente::Mostrar(motor.PlanoAusente(), motor.AvisoPlano());
    if (!motor.Passo2())
        return R::Cancelada;
    // Count includes warnings, so they reach this box too; with warnings alone parar(true) returns
    // false without asking, and the left-out lines are still told, an empty list showing nothing.
    if (motor.AlertList().Count() > 0) {
        QString texto;
        for (const auto &a : motor.AlertList().GetAlertList())
            texto += a->Text + KVEnvironment::NewLine();
        KVWindows::MessageBox(texto, u"Atenção"_s);
        if (parar(true))
            return R::ParouEmAlertas;
        DizerLinhasDeixadasDeFora(motor.LinhasDeixadasDeFora());
    }
    if (!motor.Opcoes().ValidarSinal)
        KVWindows::MessageBox(u"A opção para não validar sinal durante a importação está ativada."_s, u"Atenção"_s);
    if (!motor.Passo3())
        return R::Cancelada;
    if (parar(false))
        return R::ParouEmAlertas;
    if (!motor.Passo4())
        return R::Cancelada;
    if (parar(false))
        return R::ParouEmAlertas;
    if (!motor.Passo5())
        return R::Cancelada;
    return R::Concluida;
}

} // namespace ImportaBalanceteExecucao

namespace BalanceteTMPLista {

QList<TLinhaBalanceteTMP> Ler()
{
    TKVQueryPtr q = KVData::CreateQuery(u"select Conta, Descricao, TipoAlerta, DescricaoErro, SaldoInicial, Debito, "
                                        "Credito, SaldoFinal from BalanceteTMP order by Conta, BalanceteTMPID"_s);
    q->Open(u"ler o balancete importado"_s);
    QList<TLinhaBalanceteTMP> out;
    // A null amount keeps the default-constructed currency, so the column still gets a two-decimal
    // text instead of an empty one.
    const auto valor = [&q](int c) {
        TKVCurrency v;
        if (!q->FieldValue(c).isNull())
            TKVCurrency::TryParseDecimal(q->FieldValue(c).toString(), v);
        return v.ToDecimalText(2);
    };
    // Fields are read by position, so the order of the select list must match this one. TipoAlerta
    // is trimmed because ErroOuAviso compares it with a bare E or A.
    for (; !q->Eof(); q->Next())
        out.append({q->FieldValue(0).toString(),
                    q->FieldValue(1).toString(),
                    q->FieldValue(2).toString().trimmed(),
                    q->FieldValue(3).toString(),
                    valor(4),
                    valor(5),
                    valor(6),
                    valor(7)});
    return out;
}

} // namespace BalanceteTMPLista
