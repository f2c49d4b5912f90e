/*
 * Relabels the shared import error window for IN 20: object name, window title and printed report
 * title.
 */
#include "financial/ui/in20/frm_importa_in20_erro.h"

using namespace Qt::StringLiterals;

TFrmImportaIN20Erro::TFrmImportaIN20Erro(QWidget *parent) : TZQFrmImportaErro(parent)
{
    setObjectName(u"TFrmImportaIN20Erro"_s);
    setWindowTitle(u"Importar IN 20 - Erros"_s);
    TituloRelatorio = u"RELATÓRIO IMPORTAÇÃO IN 20"_s;
}
