/*
 * Runs a reference lookup from start to end: fills the reference list if it is empty, runs the
 * definition's statement, loads the rows into the search window and returns the key of the row
 * accepted. The public lookups differ only in the definition they hand to Pesquisar. The window
 * gets its rows, order, captions, masks and widths before exec, because it lays out its grid from
 * them when first shown.
 */
#include "entities/ui/lookup/foltra_pesquisa.h"

#include "database/foltra_reference_lists.h"
#include "entities/ui/lookup/pesquisa.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/system/kv_system_strings.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QApplication>
#include <memory>

namespace TFOLTRAPesquisa {

namespace {
// Finds the column by the field name kept in the header data, not by the caption the user sees,
// and ignores case; -1 when no column has that name.
int ColumnOf(const QAbstractItemModel *model, const QString &fieldName)
{
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole)
                .toString()
                .compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}
} // namespace

QString Pesquisar(const TFOLTRAPesquisaDef &def)
{
    QString result;
    // An empty reference list is read from the folder now, or the window says why it is missing.
    QString aviso;
    // This must come before the query, or the rows just read from the folder would not be in its
    // result. A definition without a reference table leaves aviso empty, which keeps the notice
    // hidden.
    if (!def.ReferenceTable.isEmpty()) {
        QSqlDatabase db = TKVDBConnection::GetInstance()->GetConnection()->Handle();
        aviso = FOLTRAReferenceLists::CarregarSeVazia(db, def.ReferenceTable);
    }
    auto qry = KVData::CreateQuery();
    qry->SQL = QStringList{def.SQL};
    for (auto it = def.Params.constBegin(); it != def.Params.constEnd(); ++it)
        qry->SetParam(it.key(), it.value());
    qry->Open(QStringLiteral("consultar ") + def.Caption);

    TKVFieldList fields;
    for (const QString &column : def.Columns) {
        // Each column text packs four parts: field name, caption, mask and width. An entry with a
        // blank name is skipped.
        const QString name = KVString::XParamStr(1, column).trimmed();
        if (name.isEmpty())
            continue;
        auto field = std::make_unique<TKVField>(name, ftString, 0, 0);
        field->ColumnLabel = KVString::XParamStr(2, column);
        const QString mask = KVString::XParamStr(3, column);
        // The definition gives only the mask's pattern; the suffix completes it, so "##" becomes
        // "##;0; ".
        if (!mask.isEmpty())
            field->Mask = mask + QStringLiteral(";0; ");
        bool ok = false;
        const int width = KVString::XParamStr(4, column).trimmed().toInt(&ok);
        // A missing or non-numeric width fails the conversion and leaves the field's own default.
        if (ok)
            field->ColumnWidth = width;
        fields.AddField(std::move(field));
    }

    TfrmPesquisa window(KVWindows::DialogOwner());
    // The rows are loaded into the window's model before the query is closed; from here on the
    // window no longer uses the query.
    window.DataModel()->Load(*qry);
    qry->Close();
    // The engine orders names by code point ("Suzano" before "São Bento").
    if (!def.OrdemNome.isEmpty())
        window.DataModel()->OrdenarPorNome(def.OrdemNome);
    KVWindows::ConfDatasetFromFieldList(window.DataModel(), fields);
    window.setWindowTitle(QStringLiteral("Pesquisar - ") + def.Caption);
    window.SetApplyBestFit(def.ApplyBestFit);
    window.DefaultSearchField = def.DefaultSearchField;
    window.MostrarAviso(aviso);
    if (window.exec() == QDialog::Accepted) {
        // CurrentRow already translates the grid's row back to the model's, so the key is right
        // even when a filter hides rows. With no current row, or no column named KeyField, the
        // result stays empty, just as on cancel.
        const int row = window.CurrentRow();
        const int column = ColumnOf(window.DataModel(), def.KeyField);
        if (row >= 0 && column >= 0)
            result = window.DataModel()->index(row, column).data().toString();
    }
    return result;
}

QString Modalidade() { return Pesquisar(DefModalidade()); }
QString Municipio() { return Pesquisar(DefMunicipio()); }
QString NaturezaJuridica() { return Pesquisar(DefNaturezaJuridica()); }
QString Operadora() { return Pesquisar(DefOperadora()); }
QString CompetenciaMensal() { return Pesquisar(DefCompetenciaMensal()); }
QString OperadoraANS() { return Pesquisar(DefOperadoraANS()); }
QString OperadoraANS2() { return Pesquisar(DefOperadoraANS2()); }
QString Pais() { return Pesquisar(DefPais()); }
QString ContaBalancete() { return Pesquisar(DefContaBalancete()); }
QString ContaTributo() { return Pesquisar(DefContaTributo()); }
QString ContaTributoRN390() { return Pesquisar(DefContaTributoRN390()); }
QString Cargo() { return Pesquisar(DefCargo()); }
QString TipoBemImobiliario() { return Pesquisar(DefTipoBemImobiliario()); }
QString TipoBemInvestimento() { return Pesquisar(DefTipoBemInvestimento()); }
// The modality goes into the definition, so this list depends on the argument while the other
// lookups take none.
QString Segmentacao(const QString &idModalidade) { return Pesquisar(DefSegmentacao(idModalidade)); }
QString SolvenciaParticipacao() { return Pesquisar(DefSolvenciaParticipacao()); }

} // namespace TFOLTRAPesquisa
