/*
 * Guards and runs the copy of another quarter's balances into the current one. Verificar gives a
 * refusal or an empty TRecusa; Copiar then copies and recalculates without repeating those checks,
 * so Verificar has to come first.
 */
#include "periods/quarterly/copia_saldo_anterior_view.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/registration/operadora_entity.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "periods/balance/foltra_ui.h"

using namespace Qt::StringLiterals;

namespace CopiaSaldoAnteriorView {

TRecusa Verificar(const QString &trimestreAtual, const QString &trimestreEscolhido)
{
    const QString titulo = u"Não é possível copiar saldos"_s;
    if (trimestreAtual == u"201301"_s)
        return {u"Não é possível copiar os saldos anteriores devido as mudanças da RN-290 para RN-322."_s, titulo};
    if (trimestreAtual == u"201901"_s)
        return {u"Não é possível copiar os saldos anteriores devido as mudanças da RN-418 para RN-435."_s, titulo};
    // A blank choice is refused by the first test, without asking the DAL.
    if (trimestreEscolhido.trimmed().isEmpty() ||
        !TOperadoraDAL().ExisteOperadoraCompetencia(QuadroValor::OperadoraAtual(), trimestreEscolhido))
        return {u"Não existe o trimestre "_s + trimestreEscolhido + u" para esta operadora."_s, u"Não pode copiar"_s};
    return {};
}

bool Copiar(const QString &trimestreEscolhido)
{
    // The slash is dropped first, so 2018/04 is passed on as 201804.
    if (!TFOLTRAUI::CopiarSaldoTrimestre(QString(trimestreEscolhido).remove(u'/')))
        return false;
    // Runs only after the copy returned true; a failure here gives false and no success box,
    // although the copy step is already done.
    if (!TFOLTRAUI::RecalcularSaldo(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual()))
        return false;
    KVWindows::MessageBox(
        u"Os Saldos Anteriores foram copiados com sucesso."_s, u"Concluído"_s, KVMsg::IconInformation);
    return true;
}

} // namespace CopiaSaldoAnteriorView
