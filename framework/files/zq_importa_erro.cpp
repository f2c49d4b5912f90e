#include "framework/files/zq_importa_erro.h"

TZQImportaErro::TZQImportaErro()
{
    // The fields are declared before Open, and AddLine finds them by these names; a name changed
    // here must change there and in DisplayLabel.
    m_dataset.AddField(QStringLiteral("LinhaNumero"), TKVDataType::Integer);
    m_dataset.AddField(QStringLiteral("LinhaConteudo"), TKVDataType::String, LinhaConteudoSize);
    m_dataset.AddField(QStringLiteral("TipoAlerta"), TKVDataType::Integer);
    m_dataset.AddField(QStringLiteral("Mensagem"), TKVDataType::WideMemo);
    m_dataset.Open();
}

TZQImportaErro::~TZQImportaErro() { m_dataset.Close(); }

void TZQImportaErro::AddError(int LinhaNumero, const QString &LinhaConteudo, const QString &Mensagem)
{
    AddLine(LinhaNumero, LinhaConteudo, Mensagem, taErro);
}

void TZQImportaErro::AddError(const QString &LinhaConteudo, const QString &Mensagem)
{
    AddLine(0, LinhaConteudo, Mensagem, taErro);
}

void TZQImportaErro::AddError(const QString &Mensagem) { AddLine(0, QString(), Mensagem, taErro); }

void TZQImportaErro::AddAlert(int LinhaNumero, const QString &LinhaConteudo, const QString &Mensagem)
{
    AddLine(LinhaNumero, LinhaConteudo, Mensagem, taAviso);
}

void TZQImportaErro::AddAlert(const QString &LinhaConteudo, const QString &Mensagem)
{
    AddLine(0, LinhaConteudo, Mensagem, taAviso);
}

void TZQImportaErro::AddAlert(const QString &Mensagem) { AddLine(0, QString(), Mensagem, taAviso); }

// Names match in any case: "linhanumero" gives "Linha #", while "TipoAlerta" comes back unchanged.
QString TZQImportaErro::DisplayLabel(const QString &fieldName)
{
    if (fieldName.compare(QLatin1String("LinhaNumero"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Linha #");
    if (fieldName.compare(QLatin1String("LinhaConteudo"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Conteudo");
    if (fieldName.compare(QLatin1String("Mensagem"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Erro ou Aviso");
    return fieldName;
}

void TZQImportaErro::AddLine(int LinhaNumero, const QString &LinhaConteudo, const QString &Mensagem, TipoAlerta tipo)
{
    m_dataset.Append();
    m_dataset.SetFieldByName(QStringLiteral("LinhaNumero"), LinhaNumero);
    // Cut to the field's declared size: a line of 300 characters keeps its first 255. Mensagem
    // goes in uncut, as its field is declared without a size.
    m_dataset.SetFieldByName(QStringLiteral("LinhaConteudo"), LinhaConteudo.left(LinhaConteudoSize));
    m_dataset.SetFieldByName(QStringLiteral("TipoAlerta"), static_cast<int>(tipo));
    m_dataset.SetFieldByName(QStringLiteral("Mensagem"), Mensagem);
    m_dataset.Post();
    // Counted once the record is stored, so the counts always match the table.
    if (tipo == taErro)
        ++m_errorsCount;
    else
        ++m_alertsCount;
}
