// The trigonometric and polynomial blocks' dialogs.
#include "diagram/ui/blocks/math/trig_polynomial_dlgs.h"

#include "diagram/blocks/math/math_rules.h"
#include "diagram/ui/blocks/block_pictures.h"

#include <QComboBox>
#include <QLineEdit>

namespace dcs::diagram {

// Builds the dialogs of the trigonometric, inverse trigonometric and polynomial blocks on
// CTemplateBlockDlg. The two trigonometric dialogs share this constructor and hand it their
// caption, list label and function names. Their list and formula picture both work on m_function,
// which the painter reads afresh at each paint. The polynomial dialog keeps the typed text and the
// coefficients read from it apart, and its Check brings the two in line.
CMathTrigDlg::CMathTrigDlg(const char* className, const char* caption, const CMathTrigBlock& block,
                           const BlockDialogContext& context, QWidget* parent, const char* listLabel,
                           const std::array<std::string_view, 3>& functions)
    : CTemplateBlockDlg(className, caption, block, context, parent), m_function(Own(&CMathTrigBlock::m_function))
{
    const QSize size(170, 21);
    // The painter outlives this constructor, so it holds copies of the size and the array; the
    // characters behind the string_views are not copied and must outlive the dialog.
    CodePicture* picture = Picture(size, [this, size, functions](QPainter& p) {
        // A selector outside the list shows no formula.
        if (m_function < 0 || m_function >= static_cast<int>(functions.size()))
            return;
        // The range test has to come before this cast, since -1 would turn into a huge index. Of
        // the three functions, 0 to 2 pass.
        const std::string_view f = functions[static_cast<std::size_t>(m_function)];
        DrawFormula(p, QRectF(QPointF(0, 0), QSizeF(size)),
                    QString("AO = k·%1(AI) + Bias").arg(QString::fromLatin1(f.data(), static_cast<qsizetype>(f.size()))));
    });
    // The connection below merely queues a repaint, so the painter reads m_function after the
    // signal's other slots have run.
    QComboBox* list = ChoiceList(Area(1), Label(listLabel), 1095, functions, m_function);
    // The picture follows the choice before "确定".
    connect(list, qOverload<int>(&QComboBox::activated), picture, qOverload<>(&QWidget::update));
    FieldGrid& pins = PinGroup();
    AnalogInputEdit(pins, Label("模拟量输入："), 1070, 0);
    pins.AddText(Label("模拟量输出"));
    FieldGrid& params = Area();
    RealParam(params, "系数k：", 1015, &CMathTrigBlock::m_k);
    RealParam(params, "偏置Bias：", 1084, &CMathTrigBlock::m_bias);
}

CMathSinDlg::CMathSinDlg(const CMathSin& block, const BlockDialogContext& context, QWidget* parent)
    : CMathTrigDlg("CMathSinDlg", "三角函数功能块", block, context, parent, "请选择三角函数类型：", kTrigFunctions)
{
}

CMathAsinDlg::CMathAsinDlg(const CMathAsin& block, const BlockDialogContext& context, QWidget* parent)
    : CMathTrigDlg("CMathAsinDlg", "反三角函数功能块", block, context, parent, "请选择反三角函数类型：",
                   kInverseTrigFunctions)
{
}

CMathMathsDlg::CMathMathsDlg(const CMathMaths& block, const BlockDialogContext& context, QWidget* parent)
    : CTemplateBlockDlg("CMathMathsDlg", "数学多项式功能块", block, context, parent),
      m_text(Own(&CMathMaths::m_coefficientText)), m_coefficients(Own(&CMathMaths::m_coefficients))
{
    Picture({213, 25},
            FormulaPaint({213, 25}, "AO = k<sub>0</sub> + k<sub>1</sub>·AI<sup>1</sup> + ··· + k<sub>5</sub>·AI<sup>5</sup>"));
    FieldGrid& pins = PinGroup();
    AnalogInputEdit(pins, Label("模拟量输入："), 1070, 0);
    pins.AddText(Label("模拟量输出"));
    TextEdit(Area(1), Label("系数序列："), 1015, m_text)->setMinimumWidth(220);
}

// The check yields either a refusal or the coefficients. A refusal that names a field to restore
// keeps the earlier coefficients; success replaces them and returns an empty result.
CheckResult CMathMathsDlg::Check()
{
    auto checked = CheckPolynomialDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), m_text);
    if (auto* refusal = std::get_if<DialogRefusal>(&checked)) {
        // A refused list leaves the dialog without coefficients; the text stays as typed.
        if (refusal->restore == RestoreField::None)
            m_coefficients = {};
        return *refusal;
    }
    m_coefficients = std::get<PolynomialCoefficients>(checked);
    return std::nullopt;
}

} // namespace dcs::diagram
