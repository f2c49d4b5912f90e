/*
 * Gets the current theme by loading the options row through TOpcao, with a fresh object for each
 * call.
 */
#include "entities/registration/opcao_controller.h"

#include "entities/registration/opcao_entity.h"

std::shared_ptr<IOpcaoController> TOpcaoController::New() { return std::make_shared<TOpcaoController>(); }

QString TOpcaoController::GetTemaAtual()
{
    TOpcao opcao;
    if (!opcao.DAL().GetAtivo(opcao.model()))
        return QString();
    return opcao.model().AsString(QStringLiteral("Tema"));
}
