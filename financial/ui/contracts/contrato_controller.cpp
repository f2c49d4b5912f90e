/*
 * Runs the contract dialog and the delete confirmation for the contract lists. Insert and Edit
 * share abrir, where the id -1 stands for a new contract, and the dialog is run through Executar
 * so that the modal call can be exchanged.
 */
#include "financial/ui/contracts/contrato_controller.h"

#include "entities/quadros/contrato_entity.h"
#include "financial/contracts/contrato_quadro.h"
#include "financial/ui/contracts/contrato_edit_view.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_windows_widgets.h"

using namespace Qt::StringLiterals;

TContratoController::TContratoController() : Executar([](QDialog &d) { return d.exec(); }) {}

bool TContratoController::abrir(qint64 id, const QString &TipoContrato)
{
    // The dialog lives on the stack for one run, and SetParams must fill it before it is executed.
    TContratoEditView dialogo(KVWindows::DialogOwner());
    dialogo.SetParams(id, TipoContrato);
    return Executar(dialogo) == QDialog::Accepted;
}

bool TContratoController::Insert(const QString &TipoContrato) { return abrir(-1, TipoContrato); }

// No type is needed here, because SetParams takes it from the stored contract.
bool TContratoController::Edit(qint64 id) { return abrir(id, QString()); }

bool TContratoController::Delete(qint64 id)
{
    TContratoDAO dao;
    // Loaded only to word the question, which is built from the contract's own data.
    const auto contrato = dao.GetById(id);
    if (KVWindows::MessageBox(ContratoQuadro::PerguntaExcluir(*contrato),
                              u"Excluir"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes)
        dao.Delete(id);
    return true;
}
