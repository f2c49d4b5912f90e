#pragma once
// Editors and texts shared by the registration section dialogs and views.
#include "framework/system/kv_system_currency.h"
#include "reports/controller/foltra_report_controller.h"

#include <QDate>
#include <QString>

class QLineEdit;
class QWidget;
class TKVDataSetModel;

namespace KVCamposSecao {

// A date editor "dd/mm/aaaa"; an empty editor is the empty date.
QLineEdit *CampoData(QWidget *parent, const QString &objectName);
// A figure shown and never typed: read-only, out of the tab order, right-aligned.
QLineEdit *CampoTotal(QWidget *parent, const QString &objectName);
QDate LerData(const QLineEdit *campo);
// What was typed in a date editor that holds no date (31/02/2026, 12/05/20); empty when
// the editor holds a date or nothing.
QString DataImpossivel(const QLineEdit *campo);
void EscreverData(QLineEdit *campo, const QDate &data);

// Gives the editor the CNPJ mask (juridica) or the CPF mask, keeping its digits; the
// CPF mask keeps the first 11.
void MascaraCpfCnpj(QLineEdit *campo, bool juridica);
// The digits of the editor.
QString Digitos(const QLineEdit *campo);
// The document with the CNPJ mask (juridica) or the CPF mask.
QString FormatarCpfCnpj(const QString &documento, bool juridica);

// A percentage to the hundredth in the user's number settings ("33,33", "1.250,00").
QString TextoPercentual(const TKVCurrency &percentual);

// The descricao of the reference table's row with that code (tb_cargo, tb_paises,
// tb_municipio); empty when there is none.
QString Descricao(const QString &tabela, const QString &campoChave, int codigo);

// Adds the column fcpf_cnpj: cpf_cnpj with the CNPJ mask when tipo_pessoa starts
// with "J", with the CPF mask otherwise.
void AdicionarCpfCnpjFormatado(TKVDataSetModel &dados);

// The notice of a section the registration filing no longer carries since 11/10/2018
// ("responsáveis", "representantes").
QString AvisoQuadroRetirado(const QString &quadro);

// An HTML anchor to an entry of the link catalogue.
QString Ancora(int chave, const QString &texto);

// The report kind through the report controller's service; a missing service or a
// failing report is shown under the caption.
void Imprimir(TReportName relatorio, const QString &caption);

} // namespace KVCamposSecao
