#include "validation/result/zq_tb_valida_erro.h"

#include "framework/system/kv_exception.h"

#include <QFile>

namespace {

QByteArray lerImagemDoAchado(const QString &recurso)
{
    QFile file(QStringLiteral(":/validacao/") + recurso + QStringLiteral(".png"));
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Não foi possível carregar a imagem ") + recurso + QStringLiteral("."));
    return file.readAll();
}

} // namespace

TZQTBValidaErro::TZQTBValidaErro()
{
    FDataset.AddField(QStringLiteral("Tipo"), TKVDataType::String, 5);
    FDataset.AddField(QStringLiteral("Imagem"), TKVDataType::Integer);
    FDataset.AddField(QStringLiteral("Img"), TKVDataType::Blob);
    FDataset.AddField(QStringLiteral("Quadro"), TKVDataType::String, 255);
    FDataset.AddField(QStringLiteral("Erro"), TKVDataType::WideMemo);
    FDataset.AddField(QStringLiteral("Chave"), TKVDataType::String, 100);
    FDataset.Open();
    FDataset.SetIndexFieldNames(QStringLiteral("Tipo,Quadro"));
    LoadImages();
}

void TZQTBValidaErro::LoadImages()
{
    m_pngError = lerImagemDoAchado(QStringLiteral("KV_TICKERROR16"));
    m_pngWarning = lerImagemDoAchado(QStringLiteral("KV_TICKWARNING16"));
}

bool TZQTBValidaErro::contemMensagem(const QString &Erro) const
{
    auto &tabela = const_cast<TKVMemTable &>(FDataset);
    const int campo = tabela.FieldIndex(QStringLiteral("Erro"));
    for (tabela.First(); !tabela.Eof(); tabela.Next())
        if (tabela.FieldValue(campo).toString() == Erro)
            return true;
    return false;
}

bool TZQTBValidaErro::AdicionarErro(const QString &Tipo, const QString &Quadro, const QString &Erro,
                                    const QString &Chave)
{
    const QString tipo = Tipo.toLower();
    if (m_removeDuplicate && contemMensagem(Erro))
        return false;
    const bool erro = tipo == QLatin1String("erro");
    if (erro)
        ++FErro;
    else
        ++m_aviso;
    FDataset.Append();
    FDataset.SetFieldByName(QStringLiteral("Imagem"), erro ? 0 : 1);
    FDataset.SetFieldByName(QStringLiteral("Tipo"), tipo);
    FDataset.SetFieldByName(QStringLiteral("Quadro"), Quadro);
    FDataset.SetFieldByName(QStringLiteral("Erro"), Erro);
    FDataset.SetFieldByName(QStringLiteral("Chave"), Chave);
    FDataset.SetFieldByName(QStringLiteral("Img"), erro ? m_pngError : m_pngWarning);
    FDataset.Post();
    return true;
}
