/*
 * Supplies the registration screens with masked editors, conversions between editor text and
 * values, and small pieces of HTML. Dates and documents are read back from the editor's text, so
 * the mask set on an editor and the function that reads it must agree. Documents travel as bare
 * digits and get punctuation only for display. Lookups and reports go through the database module
 * and the service registry.
 */
#include "registration/ui/sections/campos_secao.h"

#include "entities/model/foltra_lib.h"
#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "reports/reports_services.h"
#include "database/foltra_model_dados.h"

#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_grid_view.h"

#include <QLineEdit>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace KVCamposSecao {

QLineEdit *CampoData(QWidget *parent, const QString &objectName)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    // text() leaves out the blanks but keeps the slashes, so an untouched editor reads "//", which
    // LerData turns into an invalid date.
    e->setInputMask(u"99/99/9999;_"_s);
    e->setMaximumWidth(110);
    return e;
}

QLineEdit *CampoTotal(QWidget *parent, const QString &objectName)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QDate LerData(const QLineEdit *campo) { return QDate::fromString(campo->text(), u"dd/MM/yyyy"_s); }

QString DataImpossivel(const QLineEdit *campo)
{
    // The slashes remain in an empty editor, so emptiness is judged by the digits: "//" has none
    // and is not reported, while "31/02/2026" has digits but no valid date and is returned.
    if (LerData(campo).isValid() || KVString::RetornaNumerico(campo->text()).isEmpty())
        return QString();
    return campo->text().trimmed();
}

void EscreverData(QLineEdit *campo, const QDate &data)
{
    // 30/12/1899 counts as no date here, just like an invalid one, and leaves the editor blank.
    if (!data.isValid() || data == QDate(1899, 12, 30))
        campo->clear();
    else
        campo->setText(data.toString(u"dd/MM/yyyy"_s));
}

QString Digitos(const QLineEdit *campo) { return KVString::RetornaNumerico(campo->text()); }

void MascaraCpfCnpj(QLineEdit *campo, bool juridica)
{
    // The digits are taken before the mask changes, because a new mask refits the text to its own
    // positions. Going from CNPJ to CPF, 12345678000195 becomes 123.456.780-00.
    QString digitos = Digitos(campo);
    if (!juridica)
        digitos = digitos.left(11);
    campo->setInputMask(juridica ? u"99.999.999/9999-99;_"_s : u"999.999.999-99;_"_s);
    campo->setText(digitos);
}

QString FormatarCpfCnpj(const QString &documento, bool juridica)
{
    return KVString::FormatMask(documento, juridica ? TFormatMask::fmCNPJ : TFormatMask::fmCPF);
}

QString TextoPercentual(const TKVCurrency &percentual)
{
    // The exact digits, grouped and marked as the user's settings write a number.
    const QString texto = percentual.ToDecimalText(2);
    // The sign is handled apart because the whole part of "-0.50" is 0, which would print without
    // it. "-1250.00" splits into the sign, 1250 and 00, giving "-1.250,00" under Brazilian
    // settings.
    const bool negativo = texto.startsWith(u'-');
    const qsizetype ponto = texto.indexOf(u'.');
    const QString inteiros = texto.mid(negativo ? 1 : 0, ponto - (negativo ? 1 : 0));
    const QLocale local;
    return (negativo ? local.negativeSign() : QString()) + local.toString(inteiros.toLongLong()) +
           local.decimalPoint() + texto.mid(ponto + 1);
}

QString Descricao(const QString &tabela, const QString &campoChave, int codigo)
{
    const QString d = Tdmdb2::Instance()->GetFieldValue(campoChave, codigo, u"descricao"_s, tabela);
    // The lookup's "?" is read as no description, so labels stay empty instead of showing it.
    return d == u"?"_s ? QString() : d;
}

void AdicionarCpfCnpjFormatado(TKVDataSetModel &dados)
{
    // Columns are found by field name, ignoring case, so their order in the query does not matter.
    // -1 marks a missing one: without tipo_pessoa the CPF mask is used, without cpf_cnpj an empty
    // text is formatted.
    int tipo = -1, documento = -1;
    for (int c = 0; c < dados.columnCount(); ++c) {
        const QString campo = dados.headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole).toString();
        if (campo.compare(u"tipo_pessoa"_s, Qt::CaseInsensitive) == 0)
            tipo = c;
        if (campo.compare(u"cpf_cnpj"_s, Qt::CaseInsensitive) == 0)
            documento = c;
    }
    // The old column count is the index of the new last column. It must exist before its headers
    // are set, as the model ignores headers for columns it lacks.
    const int coluna = dados.columnCount();
    dados.insertColumns(coluna, 1);
    for (int r = 0; r < dados.rowCount(); ++r) {
        const bool juridica = tipo >= 0 && dados.item(r, tipo)->data(Qt::EditRole).toString().startsWith(u'J');
        const QString valor = documento >= 0 ? dados.item(r, documento)->data(Qt::EditRole).toString() : QString();
        dados.setItem(r, coluna, new QStandardItem(FormatarCpfCnpj(valor, juridica)));
    }
    dados.setHeaderData(coluna, Qt::Horizontal, u"fcpf_cnpj"_s, KVGridRoles::FieldNameRole);
    dados.setHeaderData(coluna, Qt::Horizontal, u"fcpf_cnpj"_s, Qt::DisplayRole);
}

QString AvisoQuadroRetirado(const QString &quadro)
{
    return u"<b>Atenção</b>: Em <u>11/10/2018</u>, a ANS alterou a estrutura do arquivo XML Cadastral, retirando o"
           u" quadro de "_s +
           quadro + u". (vide: "_s + Ancora(102, u"Controle de Versões - ANS"_s) + u").<br /> "_s +
           u"Por isso, este quadro não será enviado no arquivo XML Cadastral, sendo mostrados apenas para fins de"
           u" relatório. "_s;
}

QString Ancora(int chave, const QString &texto)
{
    // Only the address is escaped; texto goes in as HTML.
    return u"<a href=\""_s + TFOLTRALib::GetURL(chave).toHtmlEscaped() + u"\">"_s + texto + u"</a>"_s;
}

void Imprimir(TReportName relatorio, const QString &caption)
{
    try {
        // The service takes the report kind as an int. Fetching it inside the try lets a failed
        // lookup reach the same message as a failed report.
        KVServiceRegistry::Get(ReportsServices::ReportControllerExecute)(int(relatorio));
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), caption, KVMsg::IconWarning);
    }
}

} // namespace KVCamposSecao
