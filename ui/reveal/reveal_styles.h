// The three ways a text reveal draws one state of a text: the whole text (NullEffect), each
// glyph fading in as a whole (ChangeWholeWordAlpha), or each glyph fading in from its left
// edge to its right (LeftToRightAlpha, which splits every glyph into two halves). They keep
// the laid-out positions and texture coordinates; they change alphas and triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/ui.h"

namespace glimmer {

using UIVertex = engine::ui::UIVertex;
using VertexHelper = engine::ui::MeshBuilder;

// The alpha byte for a value: the nearest integer to 255 x the value kept within 0..1, an
// exact half going to the even integer.
std::uint8_t AlphaByte(float value);

class WordAlphaEffectBase {
  public:
    virtual ~WordAlphaEffectBase() = default;

    void Init(float alphaOffset, int wordUpdateTimes) {
        _alphaOffset = alphaOffset;
        _wordUpdateTimes = wordUpdateTimes;
    }
    // Rebuilds the mesh for glyph currentWordIndex (from 1) at step updateNum of its fade.
    virtual void ModifyMesh(VertexHelper& vh, int currentWordIndex, int updateNum) = 0;

  protected:
    virtual void SetColor(std::vector<UIVertex>& verts, int currentWordIndex, int updateNum) = 0;

    // The mesh as a triangle list while a style rewrites it, kept so a step allocates nothing.
    std::vector<UIVertex>& Stream(VertexHelper& vh) {
        vh.GetUIVertexStream(stream_);
        return stream_;
    }

    int _wordUpdateTimes = 0;
    float _alphaOffset = 0;

  private:
    std::vector<UIVertex> stream_;
};

class NullEffect : public WordAlphaEffectBase {
  public:
    void ModifyMesh(VertexHelper& vh, int currentWordIndex, int updateNum) override;

  protected:
    void SetColor(std::vector<UIVertex>&, int, int) override {}

  private:
    static void AddVert(VertexHelper& vh, const std::vector<UIVertex>& verts, int count);
    static void AddTriangle(VertexHelper& vh, int count);
};

class ChangeWholeWordAlpha : public WordAlphaEffectBase {
  public:
    void ModifyMesh(VertexHelper& vh, int currentWordIndex, int updateNum) override;

  protected:
    void SetColor(std::vector<UIVertex>& verts, int currentWordIndex, int updateNum) override;

  private:
    static void AddVert(VertexHelper& vh, const std::vector<UIVertex>& verts, int count);
    static void AddTriangle(VertexHelper& vh, int count);
};

class LeftToRightAlpha : public WordAlphaEffectBase {
  public:
    void ModifyMesh(VertexHelper& vh, int currentWordIndex, int updateNum) override;

  protected:
    void SetColor(std::vector<UIVertex>& verts, int currentWordIndex, int updateNum) override;

  private:
    static void SetColor(std::vector<UIVertex>& verts, int index, float alphaOffset, int updateNum);
    static UIVertex GetCenterVertex(const UIVertex& left, const UIVertex& right);
    static void AddVert(VertexHelper& vh, const std::vector<UIVertex>& verts, int count);
    static void AddTriangle(VertexHelper& vh, int count);
};

}  // namespace glimmer
