/*
 * Lets a schema version be written by hand while guarding against the updater silently running old
 * steps again. Gravar drives it: the text is checked for form, the recorded version is read, and
 * both versions are compared with the updater's own step list. Steps that would run again are
 * matched against a local table of data-deleting steps to build the warning, and the version is
 * recorded only after that. Apart from constants, no state is kept between calls.
 */
#include "database/foltra_db_version.h"

#include "framework/data/kv_db_update.h"
#include "framework/system/kv_user_interface.h"
#include "database/foltra_db_update.h"

#include <QRegularExpression>

namespace FOLTRADBVersion {

namespace {

const QString kCaption = QStringLiteral("Versão do Banco de dados");

// Both texts are plain literals; version is decoded as Latin-1 and what as UTF-8, because the
// latter holds accented Portuguese shown to the user.
struct TPassoApagaDados {
    const char *version;
    const char *what;
};

// The steps of the register that delete rows when they run.
const TPassoApagaDados kPassosApagam[] = {
    {"4.6.7.0", "exclui todos os trimestres posteriores a 2019/01, com todos os seus dados"},
    {"4.7.0.0", "exclui e recria as tabelas CONTRAPCORRESP2018 e CONTRAPEVENTO2018, com todos os seus dados"},
    {"4.7.6.0", "exclui e recria as tabelas da edição mensal, com todos os seus dados"},
};

} // namespace

bool IsWellFormed(const QString &version)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})*$"));
    return re.match(version.trimmed()).hasMatch();
}

QStringList PassosRepetidos(const QString &newVersion, const QString &recordedVersion)
{
    // The same order and normalisation the updater applies at the next opening.
    const QString novo = TFOLTRADBUpdate::NormalizeVersion(newVersion.trimmed());
    const QString atual = TFOLTRADBUpdate::NormalizeVersion(recordedVersion.trimmed());
    QStringList result;
    for (const TFOLTRADBUpdateStep &step : TFOLTRADBUpdate::Steps()) {
        const bool willRun = TFOLTRADBUpdate::VersionBelow(novo, step.version);
        const bool alreadyRan = !TFOLTRADBUpdate::VersionBelow(atual, step.version);
        if (willRun && alreadyRan)
            result << step.version;
    }
    return result;
}

QStringList PassosQueApagamDados(const QString &newVersion, const QString &recordedVersion)
{
    // The match is on exact text, so a table entry must spell its version just as the updater's
    // step does, or the warning leaves it out.
    const QStringList repetidos = PassosRepetidos(newVersion, recordedVersion);
    QStringList result;
    for (const TPassoApagaDados &p : kPassosApagam)
        if (repetidos.contains(QString::fromLatin1(p.version)))
            result << QString::fromLatin1(p.version) + QStringLiteral(": ") + QString::fromUtf8(p.what);
    return result;
}

bool Gravar(const QString &typedVersion)
{
    IKVUserInterface &ui = KVUserInterface::Current();
    const QString version = typedVersion.trimmed();
    if (!IsWellFormed(version)) {
        ui.MessageBox(QStringLiteral("A versão \"%1\" é inválida. Informe apenas números separados por ponto, "
                                     "por exemplo 4.7.6.1.")
                          .arg(typedVersion),
                      kCaption,
                      KVMsg::OK | KVMsg::IconWarning);
        return false;
    }
    TKVDBUpdate updater;
    const QString atual = updater.GetDBVersion();
    // A lower version that crosses no step gives an empty list and is written without a question.
    const QStringList repetidos = PassosRepetidos(version, atual);
    if (!repetidos.isEmpty()) {
        const QStringList apagam = PassosQueApagamDados(version, atual);
        QString text = QStringLiteral(
                           "A versão informada (%1) é menor que a versão registrada no banco de dados (%2).\n\n"
                           "Na próxima abertura do banco de dados serão executadas novamente as etapas de "
                           "atualização %3.\n\n")
                           .arg(version, atual, repetidos.join(QStringLiteral(", ")));
        if (apagam.isEmpty())
            text += QStringLiteral("Nenhuma dessas etapas exclui dados.\n\n");
        else
            text += QStringLiteral("ATENÇÃO: as seguintes etapas excluem dados:\n- ") +
                    apagam.join(QStringLiteral("\n- ")) + QStringLiteral("\n\n");
        text += QStringLiteral("Deseja gravar a versão %1?").arg(version);
        // The second button is the default, so pressing Enter does not confirm; any answer but Yes
        // leaves the recorded version as it was.
        if (ui.MessageBox(text, kCaption, KVMsg::YesNo | KVMsg::IconQuestion | KVMsg::DefButton2) != KVMsg::IdYes)
            return false;
    }
    if (!updater.UpdateDBVersion(version))
        return false;
    ui.MessageBox(QStringLiteral("A versão foi Atualizada."), kCaption, KVMsg::OK | KVMsg::IconInformation);
    return true;
}

} // namespace FOLTRADBVersion
